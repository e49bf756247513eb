// The product name and version the executable was built with (on Linux, from the build
// settings). Any thread.
#pragma once

#include <string>

namespace host {

void ReadVersionResourceName(std::string& name);
// Falls back to "0.0.0" when the build gave no version.
void ReadVersionResourceVersion(std::string& version);

}  // namespace host
