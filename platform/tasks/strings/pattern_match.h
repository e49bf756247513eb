// Wildcard matching of a whole text: '*' matches any run of characters (none included) and
// '?' exactly one character (one UTF-8 sequence); every other byte matches itself. Runs in
// time proportional to text length times pattern length, without recursion. Any thread.
#pragma once

#include <string_view>

namespace tasks {

[[nodiscard]] bool MatchPattern(std::string_view text, std::string_view pattern);

}  // namespace tasks
