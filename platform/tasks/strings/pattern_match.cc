#include "platform/tasks/strings/pattern_match.h"

#include <cstddef>

namespace tasks {

namespace {

// Length of the UTF-8 sequence that starts at `text[position]`; a stray byte counts as one.
size_t CharacterLength(std::string_view text, size_t position) {
  const auto lead = static_cast<unsigned char>(text[position]);
  size_t length = 1;
  if (lead >= 0xf0 && lead < 0xf8) {
    length = 4;
  } else if (lead >= 0xe0) {
    length = lead < 0xf0 ? 3 : 1;
  } else if (lead >= 0xc0) {
    length = 2;
  }
  for (size_t i = 1; i < length; ++i) {
    if (position + i >= text.size() ||
        (static_cast<unsigned char>(text[position + i]) & 0xc0) != 0x80) {
      return 1;
    }
  }
  return length;
}

}  // namespace

bool MatchPattern(std::string_view text, std::string_view pattern) {
  size_t t = 0;
  size_t p = 0;
  // Where the latest '*' was and the text position it currently stands for; on a mismatch the
  // star takes one more character and matching resumes after it.
  size_t star = std::string_view::npos;
  size_t star_text = 0;
  while (t < text.size()) {
    if (p < pattern.size() && pattern[p] == '*') {
      star = p++;
      star_text = t;
    } else if (p < pattern.size() && pattern[p] == '?') {
      ++p;
      t += CharacterLength(text, t);
    } else if (p < pattern.size() && pattern[p] == text[t]) {
      ++p;
      ++t;
    } else if (star != std::string_view::npos) {
      p = star + 1;
      star_text += CharacterLength(text, star_text);
      t = star_text;
    } else {
      return false;
    }
  }
  while (p < pattern.size() && pattern[p] == '*') {
    ++p;
  }
  return p == pattern.size();
}

}  // namespace tasks
