/*
 * Walks the text once, cutting at each separator, then trimming and then filtering the part, so a
 * part of white space alone counts as empty when trimming is on.
 */
#include "platform/tasks/strings/string_split.h"

namespace tasks {

namespace {

constexpr std::string_view kWhitespace = " \t\n\v\f\r";

std::string_view Trim(std::string_view text) {
  const size_t first = text.find_first_not_of(kWhitespace);
  if (first == std::string_view::npos) {
    return {};
  }
  return text.substr(first, text.find_last_not_of(kWhitespace) - first + 1);
}

}  // namespace

std::vector<std::string> SplitString(std::string_view text, std::string_view separators,
                                     SplitWhitespace whitespace, SplitParts parts) {
  std::vector<std::string> result;
  size_t start = 0;
  for (;;) {
    const size_t end = text.find_first_of(separators, start);
    std::string_view part =
        text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
    if (whitespace == SplitWhitespace::kTrim) {
      part = Trim(part);
    }
    if (parts == SplitParts::kAll || !part.empty()) {
      result.emplace_back(part);
    }
    // Tested after the part is stored, since the last part has no separator behind it.
    if (end == std::string_view::npos) {
      return result;
    }
    // After a trailing separator start equals text.size(), which substr accepts: "a," split at ","
    // ends with an empty part under kAll.
    start = end + 1;
  }
}

}  // namespace tasks
