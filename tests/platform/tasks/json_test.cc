/*
 * Checks reading JSON text into Value trees, writing them back, and the dictionary type that both
 * sides use. The reader tests cover how values are typed, which input is refused and how deep it
 * may nest. The writer tests read the output back or compare its bytes, and hold the writer to the
 * same kJsonMaxDepth as the reader.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/tasks/formats/json_reader.h"
#include "platform/tasks/formats/json_writer.h"
#include "platform/tasks/formats/value.h"

namespace tasks {
namespace {

// Nested(3, '[', ']') gives "[[[]]]". Passing a closing character of the other kind gives
// unbalanced text.
std::string Nested(size_t depth, char open, char close) {
  return std::string(depth, open) + std::string(depth, close);
}

// Objects need a key and a value, so the innermost one holds a number: depth 2 gives
// {"a":{"a":1}}. The number adds no level of its own.
std::string NestedObjects(size_t depth) {
  std::string text;
  for (size_t i = 0; i < depth; ++i) {
    text += "{\"a\":";
  }
  text += "1" + std::string(depth, '}');
  return text;
}

TEST(JsonReaderTest, ReadsEveryKindOfValue) {
  const std::optional<Value> value =
      ReadJson(R"({"i":-5,"big":3000000000,"d":1.5,"e":2.0,"t":true,"n":null,"s":"x\u00e9\n",)"
               R"("l":[1,"two",[]],"o":{"z":1,"a":2}})");
  ASSERT_TRUE(value);
  const Value::Dictionary* root = value->GetIfDictionary();
  ASSERT_NE(root, nullptr);
  EXPECT_EQ(root->FindInt("i"), -5);
  // Numbers beyond 32 bits and numbers with a fraction or exponent are doubles, not integers.
  EXPECT_FALSE(root->FindInt("big"));
  EXPECT_EQ(root->FindDouble("big"), 3000000000.0);
  EXPECT_EQ(root->FindDouble("d"), 1.5);
  // The way a number is written decides its type: 2.0 is whole but has a fraction part.
  EXPECT_FALSE(root->FindInt("e"));
  EXPECT_EQ(root->FindBool("t"), true);
  // A null member is present and holds a none value, whereas a missing key gives a null pointer.
  ASSERT_NE(root->Find("n"), nullptr);
  EXPECT_TRUE(root->Find("n")->is_none());
  ASSERT_NE(root->FindString("s"), nullptr);
  EXPECT_EQ(*root->FindString("s"), "x\xc3\xa9\n");
  ASSERT_NE(root->FindList("l"), nullptr);
  EXPECT_EQ(root->FindList("l")->size(), 3u);
  ASSERT_NE(root->FindDictionary("o"), nullptr);
  // Iteration follows key order, not text order: "z" comes first in the input.
  EXPECT_EQ(root->FindDictionary("o")->begin()->first, "a");
  EXPECT_EQ(root->Find("missing"), nullptr);
  // Asking for the wrong type finds nothing; the value is not converted.
  EXPECT_FALSE(root->FindInt("s"));
}

TEST(JsonReaderTest, LastOfRepeatedKeysWins) {
  const std::optional<Value> value = ReadJson(R"({"k":1,"j":0,"k":2,"k":3})");
  ASSERT_TRUE(value);
  EXPECT_EQ(value->GetIfDictionary()->size(), 2u);
  EXPECT_EQ(value->GetIfDictionary()->FindInt("k"), 3);
}

TEST(JsonReaderTest, RefusesBadInput) {
  struct Case {
    const char* name;
    // A std::string can carry the NUL case: {"a":1} has 7 characters, and the given length of 8
    // takes in the zero byte after them.
    std::string json;
  };
  // Some rows are well formed at first sight: 1e400 is beyond the range of a double, c0 af is a
  // two-byte form of "/", and ed a0 80 encodes a surrogate. The row with 100000 levels would
  // exhaust the stack of a reader that recursed without stopping at the limit.
  const Case cases[] = {
      {"empty", ""},
      {"only space", "  "},
      {"truncated object", R"({"a":1)"},
      {"truncated string", R"({"a":"b)"},
      {"trailing garbage", R"({"a":1} x)"},
      {"two values", "1 2"},
      {"trailing comma", R"({"a":1,})"},
      {"line comment", "{\"a\":1 // c\n}"},
      {"block comment", R"({/* c */"a":1})"},
      {"single quotes", "{'a':1}"},
      {"bare word", "{a:1}"},
      {"leading plus", "+1"},
      {"leading zero", "01"},
      {"nan", "NaN"},
      {"huge exponent", "1e400"},
      {"invalid UTF-8 in a string", "\"\xff\""},
      {"overlong UTF-8", "\"\xc0\xaf\""},
      {"encoded surrogate", "\"\xed\xa0\x80\""},
      {"invalid UTF-8 outside strings", "[1]\xfe"},
      {"control character in a string", std::string("\"a\x01\"")},
      {"bad escape", R"("\q")"},
      {"lone surrogate escape", R"("\ud800")"},
      {"NUL byte", std::string("{\"a\":1}\0", 8)},
      {"too deep arrays", Nested(kJsonMaxDepth + 1, '[', ']')},
      {"too deep objects", NestedObjects(kJsonMaxDepth + 1)},
      {"far too deep", Nested(100000, '[', ']')},
      {"unbalanced", Nested(50, '[', '}')},
  };
  for (const Case& c : cases) {
    // Fresh for each case, so a message from an earlier one cannot hide a refusal that gives no
    // reason.
    std::string error;
    EXPECT_FALSE(ReadJson(c.json, kJsonMaxDepth, &error)) << c.name;
    EXPECT_FALSE(error.empty()) << c.name;
  }
}

TEST(JsonReaderTest, AcceptsNestingUpToTheLimit) {
  EXPECT_TRUE(ReadJson(Nested(kJsonMaxDepth, '[', ']')));
  EXPECT_TRUE(ReadJson(NestedObjects(kJsonMaxDepth)));
  EXPECT_TRUE(ReadJson(Nested(3, '[', ']'), 3));
  EXPECT_FALSE(ReadJson(Nested(4, '[', ']'), 3));
  // Scalars do not count as a level.
  EXPECT_TRUE(ReadJson("\"text\"", 0));
  // Even an empty array takes up one level.
  EXPECT_FALSE(ReadJson("[]", 0));
}

TEST(JsonWriterTest, RoundTripsThroughTheReader) {
  const std::string json =
      R"({"a":[1,-2,1.5,true,false,null,"q\"\\\n\u0001"],"b":{},"c":{"d":"\u00e9"}})";
  const std::optional<Value> value = ReadJson(json);
  ASSERT_TRUE(value);
  std::string written;
  ASSERT_TRUE(WriteJson(*value, &written));
  const std::optional<Value> reread = ReadJson(written);
  ASSERT_TRUE(reread);
  EXPECT_EQ(*reread, *value);
  // No string in the input contains a space, so one found here would be formatting.
  EXPECT_EQ(written.find(' '), std::string::npos);
}

TEST(JsonWriterTest, KeepsTheNestingLimitAndReplacesBadText) {
  // The extra parentheses keep this from being parsed as a function declaration. The empty list is
  // already one level, so the loop starts at 1 and ends with exactly kJsonMaxDepth levels.
  Value deep((Value::List()));
  for (size_t i = 1; i < kJsonMaxDepth; ++i) {
    Value::List outer;
    outer.Append(std::move(deep));
    deep = Value(std::move(outer));
  }
  std::string out = "stale";
  ASSERT_TRUE(WriteJson(deep, &out));
  Value::List outer;
  outer.Append(std::move(deep));
  // One more level is refused, and the output still held from the successful call is cleared.
  EXPECT_FALSE(WriteJson(Value(std::move(outer)), &out));
  EXPECT_TRUE(out.empty());

  // The literal is split because "b" is a hex digit and would otherwise be read as part of the
  // \xff escape. The invalid byte comes out as U+FFFD, the bytes ef bf bd.
  ASSERT_TRUE(WriteJson(Value("a\xff"
                              "b"),
                        &out));
  EXPECT_EQ(out,
            "\"a\xef\xbf\xbd"
            "b\"");
}

TEST(ValueTest, DictionaryKeepsKeysSortedAndClonesDeeply) {
  Value::Dictionary dictionary;
  dictionary.Set("b", Value(1));
  dictionary.Set("a", Value("x"));
  dictionary.Set("c", Value(Value::Dictionary()));
  // Setting an existing key replaces its value, so "b" appears only once in the walk below.
  dictionary.Set("b", Value(2));
  std::string keys;
  for (const auto& [key, value] : dictionary) {
    keys += key;
  }
  EXPECT_EQ(keys, "abc");
  EXPECT_EQ(dictionary.FindInt("b"), 2);

  Value copy(dictionary.Clone());
  ASSERT_TRUE(copy.GetIfDictionary()->FindDictionary("c"));
  // Changes a dictionary nested in the copy: if Clone shared inner values, the original's "c"
  // would no longer be empty.
  copy.GetIfDictionary()->FindDictionary("c")->Set("new", Value(true));
  EXPECT_TRUE(dictionary.FindDictionary("c")->empty());
  EXPECT_TRUE(dictionary.Remove("a"));
  EXPECT_FALSE(dictionary.Remove("a"));
  EXPECT_EQ(dictionary.size(), 2u);
}

}  // namespace
}  // namespace tasks
