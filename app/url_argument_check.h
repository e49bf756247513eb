// The entry point's guard against URL-like arguments in the middle of the command line: a
// shell that hands over a URL must put it last, or directly before "--".
#pragma once

#include <optional>
#include <span>
#include <string>

namespace host {

// True when the argument starts with a letter and has a colon at its third character or
// later with no white space before it ("scheme:rest").
[[nodiscard]] bool LooksLikeUrl(const std::string& argument);

// The first URL-like argument that is neither the last one nor directly followed by "--";
// none when all are placed well. Checking stops at the first "--". `arguments` excludes the
// executable.
[[nodiscard]] std::optional<std::string> FindMisplacedUrlArgument(
    std::span<const std::string> arguments);

}  // namespace host
