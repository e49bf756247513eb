// Case folding of ASCII letters only, independent of the locale (protocol names, URL schemes,
// header names, file extensions). Any thread.
#pragma once

#include <string>
#include <string_view>

namespace tasks {

[[nodiscard]] std::string ToLowerAscii(std::string_view text);
[[nodiscard]] bool EqualsIgnoringAsciiCase(std::string_view a, std::string_view b);

}  // namespace tasks
