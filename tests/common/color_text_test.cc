// Colour texts: the accepted forms, every kind of bad text, and the two formats.
#include "common/records/color_text.h"

#include <gtest/gtest.h>

#include <string>

namespace host {
namespace {

// Runs tables of texts through ParseHexColor and checks the 0xAARRGGBB value that comes back, or
// kInvalidColor for a refused text, then checks the formatters on fixed colours.
struct ParseCase {
  const char* text;
  Color expected;
};

TEST(ColorTextTest, ParsesEveryFormInEitherCase) {
  // Short forms double each digit and alpha comes first when present: #8abc gives 88, AA, BB, CC,
  // while #abc gets alpha FF.
  const ParseCase cases[] = {
      {"#abc", 0xFFAABBCC},      {"#ABC", 0xFFAABBCC},      {"#8abc", 0x88AABBCC},
      {"#a1B2c3", 0xFFA1B2C3},   {"#00000000", 0x00000000}, {"#12345678", 0x12345678},
      {"#fFfFfFfF", 0xFFFFFFFF}, {"#000", 0xFF000000},
  };
  for (const ParseCase& c : cases) {
    EXPECT_EQ(ParseHexColor(c.text), c.expected) << c.text;
  }
}

TEST(ColorTextTest, RefusesTextsOfWrongLengthOrCharacters) {
  // The explicit length 4 keeps the NUL in the text, and the split literal stops \xa9 from taking
  // the a and b after it as hex digits.
  const std::string cases[] = {
      "",
      "#",
      "abc",
      "abcdef",
      "#a",
      "#ab",
      "#abcde",
      "#abcdefa",
      "#abcdef012",
      "##abc",
      "#abg",
      "#12345g78",
      "#1234567 ",
      " #123456",
      "#0x1234",
      "#-1234567",
      "#+123",
      std::string("#12\0", 4),
      "#\xc3\xa9"
      "ab",
  };
  for (const std::string& text : cases) {
    EXPECT_EQ(ParseHexColor(text), kInvalidColor) << '"' << text << '"';
  }
}

TEST(ColorTextTest, FormatsWithoutAlphaOrWithAlphaLast) {
  EXPECT_EQ(ColorToRGBHexString(0x80A1B2C3), "#a1b2c3");
  EXPECT_EQ(ColorToRGBHexString(0x00000000), "#000000");
  EXPECT_EQ(ColorToRGBAHexString(0x80A1B2C3, HexPrefix::kNone), "a1b2c380");
  EXPECT_EQ(ColorToRGBAHexString(0x80A1B2C3, HexPrefix::kHash), "#a1b2c380");
  // The RGB format drops the alpha 12, so parsing its output gives FF.
  EXPECT_EQ(ParseHexColor(ColorToRGBHexString(0x12345678)), 0xFF345678u);
}

}  // namespace
}  // namespace host
