/*
 * Scans the arguments in order for one shaped like a URL with something other than "--" after it.
 */
#include "app/url_argument_check.h"

#include <cctype>

namespace host {

bool LooksLikeUrl(const std::string& argument) {
  if (argument.empty() || !std::isalpha(static_cast<unsigned char>(argument[0]))) return false;
  for (std::size_t i = 1; i < argument.size(); ++i) {
    const auto c = static_cast<unsigned char>(argument[i]);
    if (std::isspace(c)) return false;
    // The first colon decides: "c:/x" has it at index 1 and fails, "ab:x" at index 2 passes.
    if (c == ':') return i >= 2;
  }
  return false;
}

std::optional<std::string> FindMisplacedUrlArgument(std::span<const std::string> arguments) {
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    if (arguments[i] == "--") return std::nullopt;
    if (!LooksLikeUrl(arguments[i])) continue;
    if (i + 1 < arguments.size() && arguments[i + 1] != "--") return arguments[i];
  }
  return std::nullopt;
}

}  // namespace host
