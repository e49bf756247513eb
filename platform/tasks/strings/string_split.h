// Splitting text at separator characters. Any thread may call this.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace tasks {

enum class SplitWhitespace { kKeep = 0, kTrim = 1 };
enum class SplitParts { kAll = 0, kNonEmpty = 1 };

// Splits at every character of `separators`. With kTrim each part loses its leading and
// trailing ASCII white space; with kNonEmpty parts that are empty (after trimming) are dropped.
// An empty text gives one empty part with kAll and none with kNonEmpty.
[[nodiscard]] std::vector<std::string> SplitString(std::string_view text,
                                                   std::string_view separators,
                                                   SplitWhitespace whitespace, SplitParts parts);

}  // namespace tasks
