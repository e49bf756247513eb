/*
 * Converts by way of single code points: one decoder serves both Utf8ToUtf16 and the validity
 * check, and one encoder writes UTF-8. The decoder reports bad input with a value that no code
 * point has; Utf8ToUtf16 turns it into U+FFFD and goes on, while IsStringUtf8 stops at once. Each
 * decoder call consumes at least one byte, which is what ends its callers' loops.
 */
#include "platform/tasks/strings/utf_conversion.h"

#include <cstdint>

namespace tasks {

namespace {

constexpr char32_t kReplacement = 0xfffd;
// Kept apart from kReplacement because a correctly encoded U+FFFD in the input is valid.
constexpr char32_t kInvalid = 0xffffffff;

// Decodes one code point at `*position` and advances past it; kInvalid (after advancing by
// the bad sequence's length, at least one byte) on bad input.
char32_t DecodeUtf8(std::string_view text, size_t* position) {
  const auto byte = [&](size_t i) { return static_cast<unsigned char>(text[i]); };
  const unsigned char lead = byte(*position);
  ++*position;
  if (lead < 0x80) {
    return lead;
  }
  size_t length = 0;
  char32_t code = 0;
  char32_t minimum = 0;
  // 0xc0 and 0xc1 could only begin overlong forms, so they fall through to kInvalid, as do stray
  // continuation bytes and leads above 0xf4.
  if (lead >= 0xc2 && lead <= 0xdf) {
    length = 1;
    code = lead & 0x1f;
    minimum = 0x80;
  } else if (lead >= 0xe0 && lead <= 0xef) {
    length = 2;
    code = lead & 0x0f;
    minimum = 0x800;
  } else if (lead >= 0xf0 && lead <= 0xf4) {
    length = 3;
    code = lead & 0x07;
    minimum = 0x10000;
  } else {
    return kInvalid;
  }
  for (size_t i = 0; i < length; ++i) {
    // The offending byte is not consumed, so decoding resumes at it: 0xe2 0x41 gives U+FFFD and
    // then "A".
    if (*position >= text.size() || (byte(*position) & 0xc0) != 0x80) {
      return kInvalid;
    }
    // Each continuation byte adds six bits: 0xe2 0x82 0xac goes from 0x2 to 0x82 to 0x20ac.
    code = (code << 6) | (byte(*position) & 0x3f);
    ++*position;
  }
  // The minimum catches overlong forms the lead byte cannot reveal: 0xe0 0x80 0x80 decodes to 0,
  // below 0x800.
  if (code < minimum || code > 0x10ffff || (code >= 0xd800 && code <= 0xdfff)) {
    return kInvalid;
  }
  return code;
}

void AppendUtf8(char32_t code, std::string* out) {
  if (code < 0x80) {
    out->push_back(static_cast<char>(code));
  } else if (code < 0x800) {
    out->push_back(static_cast<char>(0xc0 | (code >> 6)));
    out->push_back(static_cast<char>(0x80 | (code & 0x3f)));
  } else if (code < 0x10000) {
    out->push_back(static_cast<char>(0xe0 | (code >> 12)));
    out->push_back(static_cast<char>(0x80 | ((code >> 6) & 0x3f)));
    out->push_back(static_cast<char>(0x80 | (code & 0x3f)));
  } else {
    out->push_back(static_cast<char>(0xf0 | (code >> 18)));
    out->push_back(static_cast<char>(0x80 | ((code >> 12) & 0x3f)));
    out->push_back(static_cast<char>(0x80 | ((code >> 6) & 0x3f)));
    out->push_back(static_cast<char>(0x80 | (code & 0x3f)));
  }
}

}  // namespace

bool Utf8ToUtf16(std::string_view utf8, std::u16string* utf16) {
  utf16->clear();
  // Enough for any input, as no sequence yields more UTF-16 units than it has bytes.
  utf16->reserve(utf8.size());
  bool valid = true;
  size_t position = 0;
  while (position < utf8.size()) {
    char32_t code = DecodeUtf8(utf8, &position);
    if (code == kInvalid) {
      valid = false;
      code = kReplacement;
    }
    if (code < 0x10000) {
      utf16->push_back(static_cast<char16_t>(code));
    } else {
      // U+1F600 leaves 0xf600, whose upper and lower ten bits give the pair 0xd83d 0xde00.
      code -= 0x10000;
      utf16->push_back(static_cast<char16_t>(0xd800 + (code >> 10)));
      utf16->push_back(static_cast<char16_t>(0xdc00 + (code & 0x3ff)));
    }
  }
  return valid;
}

bool Utf16ToUtf8(std::u16string_view utf16, std::string* utf8) {
  utf8->clear();
  utf8->reserve(utf16.size());
  bool valid = true;
  for (size_t i = 0; i < utf16.size(); ++i) {
    char32_t code = utf16[i];
    if (code >= 0xd800 && code <= 0xdbff && i + 1 < utf16.size() && utf16[i + 1] >= 0xdc00 &&
        utf16[i + 1] <= 0xdfff) {
      code = 0x10000 + ((code - 0xd800) << 10) + (utf16[i + 1] - 0xdc00);
      ++i;
    } else if (code >= 0xd800 && code <= 0xdfff) {
      // An unpaired surrogate is replaced alone; the unit after it is then examined in its own
      // right.
      valid = false;
      code = kReplacement;
    }
    AppendUtf8(code, utf8);
  }
  return valid;
}

bool IsStringUtf8(std::string_view text) {
  size_t position = 0;
  while (position < text.size()) {
    if (DecodeUtf8(text, &position) == kInvalid) {
      return false;
    }
  }
  return true;
}

}  // namespace tasks
