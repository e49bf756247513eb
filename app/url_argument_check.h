// The entry point's guard against URL-like arguments in the middle of the command line: a
// shell that hands over a URL must put it last, or directly before "--".
#pragma once

#include <span>
#include <string>

namespace host {

// True when the argument starts with a letter and has a colon at its third character or
// later with no white space before it ("scheme:rest").
[[nodiscard]] bool LooksLikeUrl(const std::string& argument);

// False when some URL-like argument is neither the last one nor directly followed by "--".
// Checking stops at the first "--". `arguments` excludes the executable.
[[nodiscard]] bool UrlArgumentsArePlacedWell(std::span<const std::string> arguments);

}  // namespace host
