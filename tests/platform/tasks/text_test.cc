/*
 * Checks small text and byte helpers: splitting, wildcard matching, UTF conversion, number
 * parsing, hashing and shared buffers. The tests share no state, and several run tables of cases.
 * Failure is reported in two ways: a failed UTF conversion still writes text with replacement
 * characters, while a failed number parse leaves its output alone.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "platform/tasks/formats/sha256.h"
#include "platform/tasks/memory/shared_bytes.h"
#include "platform/tasks/strings/number_parsing.h"
#include "platform/tasks/strings/pattern_match.h"
#include "platform/tasks/strings/string_split.h"
#include "platform/tasks/strings/utf_conversion.h"

namespace tasks {
namespace {

using Parts = std::vector<std::string>;

TEST(SplitStringTest, HonoursWhitespaceAndEmptyPartOptions) {
  struct Case {
    const char* text;
    SplitWhitespace whitespace;
    SplitParts parts;
    Parts expected;
  };
  // Trimming comes before the test for emptiness: "a, ,c" loses its middle part under kTrim with
  // kNonEmpty, but keeps " " under kKeep. Empty text is one empty part with kAll and no part at
  // all with kNonEmpty.
  const Case cases[] = {
      {"a, b,,c ", SplitWhitespace::kKeep, SplitParts::kAll, {"a", " b", "", "c "}},
      {"a, b,,c ", SplitWhitespace::kTrim, SplitParts::kAll, {"a", "b", "", "c"}},
      {"a, b,,c ", SplitWhitespace::kKeep, SplitParts::kNonEmpty, {"a", " b", "c "}},
      {"a, ,c", SplitWhitespace::kTrim, SplitParts::kNonEmpty, {"a", "c"}},
      {"a, ,c", SplitWhitespace::kKeep, SplitParts::kNonEmpty, {"a", " ", "c"}},
      {"", SplitWhitespace::kKeep, SplitParts::kAll, {""}},
      {"", SplitWhitespace::kKeep, SplitParts::kNonEmpty, {}},
      {",", SplitWhitespace::kKeep, SplitParts::kAll, {"", ""}},
      {"x", SplitWhitespace::kTrim, SplitParts::kNonEmpty, {"x"}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(SplitString(c.text, ",", c.whitespace, c.parts), c.expected) << c.text;
  }
  // The separators form a set: the text is split at "+" and at "-", not only where both stand
  // together.
  EXPECT_EQ(SplitString("a+b-c", "+-", SplitWhitespace::kKeep, SplitParts::kAll),
            (Parts{"a", "b", "c"}));
}

TEST(MatchPatternTest, MatchesStarsAndQuestionMarks) {
  struct Case {
    const char* text;
    const char* pattern;
    bool matches;
  };
  // The pattern must cover the whole text, and "?" takes one character, not one byte, so it
  // matches the two bytes of \xc3\xa9. In "abcbd" against "a*b?" the star has to grow to "bc",
  // past the first b, so that the last b and d fit the rest.
  const Case cases[] = {
      {"", "", true},          {"", "*", true},           {"", "?", false},
      {"abc", "abc", true},    {"abc", "ab", false},      {"ab", "abc", false},
      {"abc", "a*", true},     {"abc", "*c", true},       {"abc", "*b*", true},
      {"abc", "a?c", true},    {"ac", "a?c", false},      {"abc", "*d*", false},
      {"aaab", "*a*b", true},  {"abcbd", "a*b?", true},   {"abcbe", "a*bd", false},
      {"\xc3\xa9", "?", true}, {"\xc3\xa9x", "??", true}, {"name=x", "name=*", true},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(MatchPattern(c.text, c.pattern), c.matches) << c.text << " ~ " << c.pattern;
  }
  // A pathological pattern finishes quickly instead of backtracking exponentially.
  const std::string text(3000, 'a');
  // The text holds no b, so the match must fail, and trying every way to share 3000 letters among
  // 30 stars would never end in practice.
  EXPECT_FALSE(MatchPattern(text, std::string(30, '*') + std::string(40, 'a') + "b"));
}

TEST(UtfConversionTest, RoundTripsValidText) {
  // Characters of 1, 2, 3 and 4 bytes. The last one needs a surrogate pair, so 10 bytes become 5
  // UTF-16 units.
  const std::string utf8 = "a\xc3\xa9\xe2\x82\xac\xf0\x9f\x98\x80";
  std::u16string utf16;
  ASSERT_TRUE(Utf8ToUtf16(utf8, &utf16));
  EXPECT_EQ(utf16, (std::u16string{u'a', 0xe9, 0x20ac, 0xd83d, 0xde00}));
  std::string back;
  ASSERT_TRUE(Utf16ToUtf8(utf16, &back));
  EXPECT_EQ(back, utf8);
  EXPECT_TRUE(IsStringUtf8(utf8));
}

TEST(UtfConversionTest, ReportsInvalidInput) {
  const std::string bad_utf8[] = {
      "\xff",
      "\x80",
      "\xc3",
      "\xc0\x80",
      "\xe0\x80\xaf",
      "\xed\xa0\x80",
      "\xf4\x90\x80\x80",
      "\xf8\x88\x80\x80\x80",
      "a\xe2\x82",
  };
  for (const std::string& text : bad_utf8) {
    std::u16string utf16;
    EXPECT_FALSE(Utf8ToUtf16(text, &utf16)) << text;
    // The output is filled even on failure, with U+FFFD in place of what could not be decoded.
    EXPECT_NE(utf16.find(char16_t{0xfffd}), std::u16string::npos);
    EXPECT_FALSE(IsStringUtf8(text));
  }
  // Surrogates without a partner: a high one alone, a low one first, and a high one at the end of
  // the text.
  const std::u16string bad_utf16[] = {{0xd800}, {0xdc00, u'a'}, {u'a', 0xd83d}};
  for (const std::u16string& text : bad_utf16) {
    std::string utf8;
    EXPECT_FALSE(Utf16ToUtf8(text, &utf8));
    // These three bytes are U+FFFD in UTF-8.
    EXPECT_NE(utf8.find("\xef\xbf\xbd"), std::string::npos);
  }
}

TEST(NumberParsingTest, AcceptsOnlyWholeDecimalNumbers) {
  const char* refused_everywhere[] = {"",    "+1",  " 1", "1 ",  "1x",  "x1",
                                      "0x1", "1.0", "-",  "--1", "1e3", "\t1"};
  for (const char* text : refused_everywhere) {
    // The value 42 shows whether a refused text has changed the output.
    int32_t i32 = 42;
    uint32_t u32 = 42;
    int64_t i64 = 42;
    uint64_t u64 = 42;
    EXPECT_FALSE(StringToInt(text, &i32)) << text;
    EXPECT_FALSE(StringToUint(text, &u32)) << text;
    EXPECT_FALSE(StringToInt64(text, &i64)) << text;
    EXPECT_FALSE(StringToUint64(text, &u64)) << text;
    EXPECT_EQ(i32, 42);
    EXPECT_EQ(u64, 42u);
  }

  int32_t i32 = 0;
  EXPECT_TRUE(StringToInt("-2147483648", &i32));
  EXPECT_EQ(i32, std::numeric_limits<int32_t>::min());
  // One above the largest int32_t: overflow is refused, not wrapped or clamped. The other widths
  // are tried at their limits in the same way.
  EXPECT_FALSE(StringToInt("2147483648", &i32));
  uint32_t u32 = 0;
  EXPECT_TRUE(StringToUint("4294967295", &u32));
  EXPECT_FALSE(StringToUint("4294967296", &u32));
  EXPECT_FALSE(StringToUint("-1", &u32));
  // The unsigned parsers refuse any minus sign, even where the value would be 0.
  EXPECT_FALSE(StringToUint("-0", &u32));
  int64_t i64 = 0;
  EXPECT_TRUE(StringToInt64("-9223372036854775808", &i64));
  EXPECT_FALSE(StringToInt64("9223372036854775808", &i64));
  uint64_t u64 = 0;
  EXPECT_TRUE(StringToUint64("18446744073709551615", &u64));
  EXPECT_EQ(u64, std::numeric_limits<uint64_t>::max());
  EXPECT_FALSE(StringToUint64("18446744073709551616", &u64));
  // Leading zeros are allowed and do not switch to octal.
  EXPECT_TRUE(StringToUint64("007", &u64));
  EXPECT_EQ(u64, 7u);
}

TEST(Sha256Test, HashesKnownVectorsToLowerCaseHex) {
  EXPECT_EQ(HexEncode(Sha256("")),
            "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855");
  EXPECT_EQ(HexEncode(Sha256("abc")),
            "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
  // Bytes below 0x10 show that each byte gives two digits: 0x0f becomes "0f".
  const uint8_t bytes[] = {0x00, 0x0f, 0xa0, 0xff};
  EXPECT_EQ(HexEncode(bytes), "000fa0ff");
}

TEST(SharedBytesTest, SharesOneImmutableBuffer) {
  const std::shared_ptr<const SharedBytes> bytes = SharedBytes::TakeString("payload");
  const std::shared_ptr<const SharedBytes> copy = bytes;
  EXPECT_EQ(copy->view(), "payload");
  EXPECT_EQ(copy->size(), 7u);
  // Copying the pointer adds an owner, not a second buffer.
  EXPECT_EQ(bytes.use_count(), 2);
  // Long texts are moved, not copied.
  std::string large(1000, 'z');
  const char* large_storage = large.data();
  EXPECT_EQ(reinterpret_cast<const char*>(SharedBytes::TakeString(std::move(large))->data()),
            large_storage);
  const uint8_t raw[] = {1, 2, 3};
  EXPECT_EQ(SharedBytes::Copy(raw)->size(), 3u);
}

}  // namespace
}  // namespace tasks
