// The process-wide overrides of the application's name and version: empty until a script
// sets them, created on first use and never destroyed. Main thread only.
#pragma once

#include <string>

namespace host {

[[nodiscard]] std::string& ApplicationNameOverride();
[[nodiscard]] std::string& ApplicationVersionOverride();

}  // namespace host
