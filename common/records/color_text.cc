#include "common/records/color_text.h"

#include <array>
#include <cstdio>

namespace host {
namespace {

int HexDigitValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

uint8_t Channel(Color color, int shift) { return static_cast<uint8_t>(color >> shift); }

}  // namespace

Color ParseHexColor(std::string_view text) {
  if (text.empty() || text.front() != '#') return kInvalidColor;
  const std::string_view given = text.substr(1);
  // The forms without alpha are opaque: "F" before three digits, "FF" before six.
  std::array<char, 8> digits{};
  size_t length = 0;
  if (given.size() == 3 || given.size() == 6) {
    for (size_t i = 0; i < given.size() / 3; ++i) digits[length++] = 'F';
  }
  if (length + given.size() == 4) {
    for (const char c : given) digits[length++] = c;
    for (size_t i = 4; i-- > 0;) digits[2 * i] = digits[2 * i + 1] = digits[i];
  } else if (length + given.size() == 8) {
    for (const char c : given) digits[length++] = c;
  } else {
    return kInvalidColor;
  }
  Color color = 0;
  for (const char c : digits) {
    const int value = HexDigitValue(c);
    if (value < 0) return kInvalidColor;
    color = (color << 4) | static_cast<Color>(value);
  }
  return color;
}

std::string ColorToRGBHexString(Color color) {
  std::array<char, 8> text{};
  std::snprintf(text.data(), text.size(), "#%02x%02x%02x", Channel(color, 16), Channel(color, 8),
                Channel(color, 0));
  return text.data();
}

std::string ColorToRGBAHexString(Color color, HexPrefix prefix) {
  std::array<char, 9> text{};
  std::snprintf(text.data(), text.size(), "%02x%02x%02x%02x", Channel(color, 16), Channel(color, 8),
                Channel(color, 0), Channel(color, 24));
  std::string result(prefix == HexPrefix::kHash ? "#" : "");
  result.append(text.data());
  return result;
}

}  // namespace host
