// The annotation store: its limits, the warning that refuses a long key, the listing order and
// what reaches the crash handler's list.
#include "common/process/crash_annotations.h"

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "platform/crash/annotation_list.h"
#include "platform/tasks/strings/command_line.h"
#include "tests/support/script_test_engine.h"

namespace host {
namespace {

// Drives the annotation setters and compares two views of the outcome: the map filled by
// GetCrashAnnotations and the records linked in the crash handler's list. The fixture replaces
// process.emitWarning in the script engine, so the warning for a refused key can be read back as a
// recorded call. Nothing here empties the store between tests, so they look up their own keys
// instead of comparing the whole map.
std::map<std::string, std::string> Annotations() {
  std::map<std::string, std::string> out;
  GetCrashAnnotations(&out);
  return out;
}

// What the crash handler would write for the key, or empty when it would leave it out.
std::optional<std::string> Published(std::string_view key) {
  for (const crash::AnnotationRecord* record = crash::FirstAnnotation(); record != nullptr;
       record = crash::NextAnnotation(record)) {
    // Names are compared by name_size, not up to a terminator, because a key may hold a NUL.
    if (std::string_view(record->name, record->name_size) != key) continue;
    const uint32_t size = record->size.load();
    // A cleared or emptied annotation stays linked with size 0, so finding its record does not
    // mean it has a value.
    if (size == 0) return std::nullopt;
    return std::string(record->value, size);
  }
  return std::nullopt;
}

size_t LinkedRecords() {
  // Records of size 0 count too, so the number grows only when a new record is linked, not when a
  // value comes back.
  size_t count = 0;
  for (const crash::AnnotationRecord* record = crash::FirstAnnotation(); record != nullptr;
       record = crash::NextAnnotation(record)) {
    ++count;
  }
  return count;
}

class CrashAnnotationsTest : public testing::ScriptTest {
 protected:
  void SetUp() override {
    // The closing 0 gives Eval a plain result to compare; each test starts with a new, empty
    // warnings array.
    ASSERT_EQ(Eval("globalThis.warnings = [];"
                   "process.emitWarning = (...args) => { warnings.push(args); }; 0"),
              "0");
  }
  std::string Warnings() {
    // Each warning is reduced to its message length, its type and whether the third argument was
    // left out, which keeps a failure readable even for a huge key.
    return Eval("JSON.stringify(warnings.map(([m, t, c]) => [m.length, t, c === undefined]))");
  }
};

struct KeyCase {
  const char* name;
  std::string key;
  bool stored;
};

TEST_F(CrashAnnotationsTest, KeysUpTo39BytesAreStoredLongerOnesWarned) {
  const std::string nul_key("a\0b", 3);
  for (const KeyCase& c :
       {KeyCase{"empty", "", true}, KeyCase{"39 bytes", std::string(39, 'a'), true},
        KeyCase{"NUL inside", nul_key, true},
        KeyCase{"binary", std::string("\xff\xfe\x01", 3), true},
        KeyCase{"40 bytes", std::string(40, 'b'), false},
        KeyCase{"100,000 bytes", std::string(100'000, 'c'), false}}) {
    SCOPED_TRACE(c.name);
    // Setting the length to 0 empties the array in place, so each case sees only its own warnings.
    ASSERT_EQ(Eval("warnings.length = 0"), "0");
    SetCrashAnnotation(c.key, "v");
    EXPECT_EQ(Annotations().count(c.key), c.stored ? 1u : 0u);
    EXPECT_EQ(Published(c.key).has_value(), c.stored);
    if (c.stored) {
      EXPECT_EQ(Warnings(), "[]");
    } else {
      // The message carries the key, 18 + 2 + 20 characters and its first text.
      EXPECT_EQ(Eval("warnings.length"), "1");
      EXPECT_EQ(Eval("warnings[0][1]"), kCrashAnnotationWarningType);
      // The 40-byte key is searched for whole and the 100,000-byte key by its first 50 bytes. The
      // search text has an opening quote but no closing one, so it fits both.
      EXPECT_EQ(Eval("warnings[0][2] === undefined && warnings[0][0].includes('\"' + '" +
                     c.key.substr(0, 50) + "')"),
                "true");
      EXPECT_EQ(Eval("warnings[0][0].endsWith('\" has to be under 40 bytes; key ignored.')"),
                "true");
    }
  }
}

struct ValueCase {
  const char* name;
  std::string value;
  std::string kept;
};

TEST_F(CrashAnnotationsTest, ValuesAreCutAt20320Bytes) {
  const std::string limit(20320, 'x');
  // Still 20,320 bytes after the two replacements, so the added \xff is the one byte that gets
  // cut.
  std::string mixed = limit;
  mixed[0] = '\0';
  mixed[1] = '\n';
  for (const ValueCase& c :
       {ValueCase{"20,320 bytes", limit, limit}, ValueCase{"20,321 bytes", limit + "y", limit},
        ValueCase{"100 MiB", std::string(100 << 20, 'z'), std::string(20320, 'z')},
        ValueCase{"NUL and binary", mixed + "\xff", mixed}}) {
    SCOPED_TRACE(c.name);
    // The cases share one key, so each value also has to replace the one before it.
    SetCrashAnnotation("value", c.value);
    EXPECT_EQ(Annotations().at("value"), c.kept);
    EXPECT_EQ(Published("value"), c.kept);
  }
  EXPECT_EQ(Warnings(), "[]");
}

TEST_F(CrashAnnotationsTest, SizeDecidesAndEmptyOrClearedValuesDisappear) {
  // The shorter value goes over a longer one: only the stored size keeps the old tail from showing
  // after "short".
  SetCrashAnnotation("size", "a longer value");
  SetCrashAnnotation("size", "short");
  EXPECT_EQ(Annotations().at("size"), "short");

  // Taken once the record for "size" exists, so emptying, clearing and setting it again must leave
  // the count as it is.
  const size_t linked = LinkedRecords();
  SetCrashAnnotation("size", "");
  EXPECT_EQ(Annotations().count("size"), 0u);
  EXPECT_FALSE(Published("size").has_value());
  SetCrashAnnotation("size", "again");
  ClearCrashAnnotation("size");
  EXPECT_EQ(Annotations().count("size"), 0u);
  EXPECT_FALSE(Published("size").has_value());
  SetCrashAnnotation("size", "back");
  EXPECT_EQ(Annotations().at("size"), "back");
  // The same record every time: nothing new reaches the handler's list.
  EXPECT_EQ(LinkedRecords(), linked);

  ClearCrashAnnotation("never set");
  EXPECT_EQ(Annotations().count("never set"), 0u);
}

TEST_F(CrashAnnotationsTest, ListedInByteOrderWithoutTheFixedAnnotations) {
  SetPlatformAnnotation();
  SetCrashAnnotation("zeta", "1");
  SetCrashAnnotation("Zeta", "2");
  SetCrashAnnotation("alpha", "3");
  SetCrashAnnotation(std::string("\x80", 1), "4");
  // Keys left by other tests may be listed as well, so only these four are compared.
  const std::set<std::string> mine{"zeta", "Zeta", "alpha", "\x80"};
  std::vector<std::string> keys;
  for (const auto& [key, value] : Annotations()) {
    if (mine.contains(key)) keys.push_back(key);
  }
  // Bytes compare as unsigned: Z is 0x5A, a is 0x61, z is 0x7A, and 0x80 comes last.
  EXPECT_EQ(keys, (std::vector<std::string>{"Zeta", "alpha", "zeta", "\x80"}));
  // The platform annotation reaches the handler's list but is kept out of the map.
  EXPECT_EQ(Annotations().count(kPlatformAnnotationKey), 0u);
  EXPECT_EQ(Published(kPlatformAnnotationKey), "linux");
}

struct KindCase {
  std::vector<std::string> argv;
  std::string kind;
};

TEST_F(CrashAnnotationsTest, ProcessKindFromTheTypeSwitch) {
  // A missing or empty switch means the main process. A longer kind is cut to 16 bytes, so
  // "twenty-bytes-of-kind" loses its last four.
  for (const KindCase& c :
       {KindCase{{"apphost"}, kMainProcessKind}, KindCase{{"apphost", "--type="}, kMainProcessKind},
        KindCase{{"apphost", "--type=renderer"}, "renderer"},
        KindCase{{"apphost", "--type=twenty-bytes-of-kind"}, "twenty-bytes-of-"}}) {
    SetProcessKindAnnotation(tasks::CommandLine(c.argv));
    EXPECT_EQ(Published(kProcessKindAnnotationKey), c.kind);
  }
}

// Native code may set annotations while no script runs: a long key is refused all the same,
// with a log message in place of the warning.
TEST(CrashAnnotationsWithoutScriptTest, LongKeyRefusedOutsideTheEngine) {
  static_cast<void>(testing::ScriptTestEngine::Get(testing::EngineLocking::kLocked));
  v8::Isolate* const isolate = v8::Isolate::TryGetCurrent();
  // With a context entered, the key would be refused by way of a script warning and this test
  // would not reach the case it is for.
  ASSERT_FALSE(isolate != nullptr && isolate->InContext());
  SetCrashAnnotation(std::string(40, 'n'), "v");
  SetCrashAnnotation("native", "v");
  std::map<std::string, std::string> out;
  GetCrashAnnotations(&out);
  EXPECT_EQ(out.count(std::string(40, 'n')), 0u);
  EXPECT_EQ(out.at("native"), "v");
}

}  // namespace
}  // namespace host
