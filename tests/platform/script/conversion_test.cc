/*
 * Converts values between C++ and script in both directions and checks which kinds each converter
 * takes and what a refusal leaves in the output. Script values come from short sources run in the
 * fixture's context. Outputs start with recognizable contents, so a write by a failed conversion
 * shows up.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "platform/script/string_conversion.h"
#include "platform/script/value_converter.h"
#include "tests/support/script_test_engine.h"

namespace script {
namespace {

using v8::Local;
using v8::Value;

class ConversionTest : public host::testing::ScriptTest {};

TEST_F(ConversionTest, StringsHoldExactlyTheGivenBytes) {
  // The array has no terminator and the view covers four of its five bytes: the zero byte must not
  // end the string, and the 'x' must not appear in it.
  const char bytes[] = {'a', 'b', '\0', 'c', 'x'};
  const Local<v8::String> text = StringToScript(isolate(), std::string_view(bytes, 4));
  EXPECT_EQ(text->Length(), 4);
  std::string back;
  ASSERT_TRUE(ScriptStringToUtf8(isolate(), text, &back));
  EXPECT_EQ(back, std::string(bytes, 4));

  EXPECT_EQ(StringToScript(isolate(), "")->Length(), 0);

  // The emoji lies outside the 16-bit range, so it takes two UTF-16 units and four UTF-8 bytes,
  // while each accented letter takes one unit and two bytes.
  const std::u16string wide = u"\u00e9t\u00e9 \U0001F600";
  std::u16string wide_back;
  ASSERT_TRUE(ScriptStringToUtf16(isolate(), String16ToScript(isolate(), wide), &wide_back));
  EXPECT_EQ(wide_back, wide);
  ASSERT_TRUE(ScriptStringToUtf8(isolate(), String16ToScript(isolate(), wide), &back));
  EXPECT_EQ(back, "\xc3\xa9t\xc3\xa9 \xf0\x9f\x98\x80");
}

// Which script values each converter accepts; a refused value leaves the output untouched.
struct StrictCase {
  const char* source;
  bool is_bool, is_int32, is_uint32, is_int64, is_double, is_string;
};

TEST_F(ConversionTest, ConvertersAcceptOnlyTheirOwnKind) {
  // 4294967295 is 2^32 - 1: too large for int32_t, the last value that fits uint32_t. 2 ** 60 is
  // whole and within int64_t's range, yet is accepted only as a double; doubles that large no
  // longer tell neighbouring integers apart. new String('x') is an object, not a string primitive.
  const StrictCase cases[] = {
      {"true", true, false, false, false, false, false},
      {"0", false, true, true, true, true, false},
      {"-1", false, true, false, true, true, false},
      {"4294967295", false, false, true, true, true, false},
      {"1.5", false, false, false, false, true, false},
      {"2 ** 60", false, false, false, false, true, false},
      {"'12'", false, false, false, false, false, true},
      {"''", false, false, false, false, false, true},
      {"null", false, false, false, false, false, false},
      {"undefined", false, false, false, false, false, false},
      {"({})", false, false, false, false, false, false},
      {"new String('x')", false, false, false, false, false, false},
  };
  for (const StrictCase& c : cases) {
    SCOPED_TRACE(c.source);
    const Local<Value> value = Run(c.source).ToLocalChecked();
    // No row produces 77 or "kept", so finding them afterwards means that nothing was written.
    bool b = false;
    int32_t i = 77;
    uint32_t u = 77;
    int64_t l = 77;
    double d = 77;
    std::string s = "kept";
    EXPECT_EQ(ConvertFromScript(isolate(), value, &b), c.is_bool);
    EXPECT_EQ(ConvertFromScript(isolate(), value, &i), c.is_int32);
    EXPECT_EQ(ConvertFromScript(isolate(), value, &u), c.is_uint32);
    EXPECT_EQ(ConvertFromScript(isolate(), value, &l), c.is_int64);
    EXPECT_EQ(ConvertFromScript(isolate(), value, &d), c.is_double);
    EXPECT_EQ(ConvertFromScript(isolate(), value, &s), c.is_string);
    if (!c.is_int32) {
      EXPECT_EQ(i, 77);
    }
    if (!c.is_double) {
      EXPECT_EQ(d, 77);
    }
    if (!c.is_string) {
      EXPECT_EQ(s, "kept");
    }
  }
}

TEST_F(ConversionTest, ListsConvertAllOrNothing) {
  std::vector<std::string> list{"kept"};
  // The first element converts and the second does not, so a converter that filled the output as
  // it went would leave "a" behind.
  EXPECT_FALSE(ConvertFromScript(isolate(), Run("['a', 1]").ToLocalChecked(), &list));
  EXPECT_EQ(list, std::vector<std::string>{"kept"});
  // A string has a length and indexed characters too, but does not count as a list.
  EXPECT_FALSE(ConvertFromScript(isolate(), Run("'ab'").ToLocalChecked(), &list));
  // This array claims 4294967295 elements and holds none. Reserving room for its length up front
  // would ask for an enormous block before the first hole was refused.
  EXPECT_FALSE(ConvertFromScript(isolate(), Run("new Array(2 ** 32 - 1)").ToLocalChecked(), &list));
  EXPECT_EQ(list, std::vector<std::string>{"kept"});
  ASSERT_TRUE(ConvertFromScript(isolate(), Run("['a', 'b']").ToLocalChecked(), &list));
  EXPECT_EQ(list, (std::vector<std::string>{"a", "b"}));
  // An empty array is a success, and it replaces the two elements from the conversion above.
  ASSERT_TRUE(ConvertFromScript(isolate(), Run("[]").ToLocalChecked(), &list));
  EXPECT_TRUE(list.empty());

  SetGlobal("list", ConvertToScript(isolate(), std::vector<int32_t>{3, 4}));
  EXPECT_EQ(Eval("JSON.stringify(list)"), "[3,4]");
}

}  // namespace
}  // namespace script
