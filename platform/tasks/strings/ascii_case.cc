/*
 * Folds the bytes A to Z and leaves all others, those of UTF-8 sequences included, as they are;
 * both functions share one per-character rule.
 */
#include "platform/tasks/strings/ascii_case.h"

#include <algorithm>

namespace tasks {

namespace {

constexpr char LowerAscii(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c; }

}  // namespace

std::string ToLowerAscii(std::string_view text) {
  std::string lower(text);
  std::ranges::transform(lower, lower.begin(), LowerAscii);
  return lower;
}

bool EqualsIgnoringAsciiCase(std::string_view a, std::string_view b) {
  // Compares without building folded copies; texts of different length are unequal.
  return std::ranges::equal(a, b, [](char x, char y) { return LowerAscii(x) == LowerAscii(y); });
}

}  // namespace tasks
