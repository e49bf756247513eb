// Resource packs: what the writer makes reads back entry by entry, and every damaged pack is
// refused whole.
#include "platform/content/resources/resource_pack.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "platform/content/resources/resource_bundle.h"
#include "platform/content/resources/resource_pack_writer.h"
#include "platform/tasks/files/file_system.h"
#include "platform/tasks/files/temp_directory.h"
#include "platform/tasks/logging/logging.h"

namespace content {
namespace {

// Gives the value as four bytes, lowest first, whatever the machine's own order: 1000 is 0x3E8 and
// becomes E8 03 00 00.
std::string Word(uint32_t value) {
  std::string out;
  for (int shift = 0; shift < 32; shift += 8) out.push_back(static_cast<char>(value >> shift));
  return out;
}

TEST(ResourcePackTest, WrittenPackReadsBackEveryEntry) {
  // Covers the lowest and highest usable identifiers, an empty entry, and data with a zero byte
  // inside, whose length of 8 is given so that it is not cut at 6.
  const std::map<uint32_t, std::string> resources = {
      {0, "zero"}, {7, ""}, {242, "12"}, {11500, std::string("<html>\0x", 8)}, {0xFFFFFFFE, "z"}};
  const std::unique_ptr<ResourcePack> pack =
      ResourcePack::FromBytes(EncodeResourcePack(resources), "test");
  ASSERT_NE(pack, nullptr);
  EXPECT_EQ(pack->entry_count(), resources.size());
  for (const auto& [identifier, data] : resources) {
    // Presence is checked apart from the data: entry 7 is there but empty, which is not the same
    // as missing.
    ASSERT_TRUE(pack->Get(identifier).has_value()) << identifier;
    EXPECT_EQ(*pack->Get(identifier), data) << identifier;
  }
  // Neighbours of identifiers in the pack, to show that a lookup takes no near match, and
  // 0xFFFFFFFF, which marks the closing entry.
  for (const uint32_t missing : {1u, 241u, 11501u, 0xFFFFFFFFu}) {
    EXPECT_FALSE(pack->Get(missing).has_value()) << missing;
  }
  const std::unique_ptr<ResourcePack> empty = ResourcePack::FromBytes(EncodeResourcePack({}), "");
  ASSERT_NE(empty, nullptr);
  EXPECT_FALSE(empty->Get(0).has_value());
  // The closing entry's identifier cannot be used for a resource; the writer then gives no bytes
  // at all.
  EXPECT_EQ(EncodeResourcePack({{0xFFFFFFFF, "x"}}), "");
}

TEST(ResourcePackTest, RefusesDamagedPacks) {
  const std::string good = EncodeResourcePack({{1, "ab"}, {2, "cd"}});
  // Header 8 bytes, entries at 8, 16 and the closing one at 24; data from 32.
  auto patched = [&good](size_t at, uint32_t value) {
    // Swaps four bytes for four, so the length stays at 36 and only the one word is wrong.
    std::string bytes = good;
    bytes.replace(at, 4, Word(value));
    return bytes;
  };
  // Each entry is an identifier followed by an offset. In the good pack the offsets are 32, 34
  // and, in the closing entry, 36, the pack's size. So 31 at byte 20 runs backwards, 35 at byte 28
  // leaves the last byte out, and 1 at byte 16 repeats an identifier.
  const struct {
    const char* what;
    std::string bytes;
  } cases[] = {
      {"empty", ""},
      {"half a header", good.substr(0, 6)},
      {"truncated table", good.substr(0, 20)},
      {"truncated data", good.substr(0, good.size() - 1)},
      {"trailing bytes", good + "x"},
      {"version 2", patched(0, 2)},
      {"count past the end", patched(4, 1000)},
      {"huge count", patched(4, 0xFFFFFFFF)},
      {"unsorted identifiers", patched(16, 1)},
      {"descending identifiers", patched(8, 5)},
      {"first offset inside the table", patched(12, 8)},
      {"offset past the end", patched(20, 4000)},
      {"offsets backwards", patched(20, 31)},
      {"closing offset short", patched(28, 35)},
      {"table not closed", patched(24, 3)},
      {"closing identifier inside", patched(16, 0xFFFFFFFF)},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ResourcePack::FromBytes(c.bytes, c.what), nullptr) << c.what;
  }
  // The unpatched pack loads, so each refusal above comes from its own change.
  EXPECT_NE(ResourcePack::FromBytes(good, "good"), nullptr);
}

// A damaged locale pack is passed over for the next candidate; a damaged data pack is
// refused and its resources stay empty.
TEST(ResourceBundleTest, FallsBackPastMissingAndDamagedPacks) {
  tasks::TempDirectory directory;
  ASSERT_TRUE(directory.Create());
  const tasks::FilePath& dir = directory.path();
  ASSERT_TRUE(tasks::WriteFile(dir.Append("de-CH.pak"), "damaged"));
  ASSERT_TRUE(tasks::WriteFile(dir.Append("de.pak"), EncodeResourcePack({{1, "Hallo"}})));
  ASSERT_TRUE(tasks::WriteFile(dir.Append("en-US.pak"), EncodeResourcePack({{1, "Hello"}})));
  ASSERT_TRUE(tasks::WriteFile(dir.Append("data.pak"), EncodeResourcePack({{9, "bytes"}})));
  // The whole pack takes 25 bytes: 8 of header, two entries of 8 and 1 of data. Cut at 20, it ends
  // inside the table.
  ASSERT_TRUE(
      tasks::WriteFile(dir.Append("bad.pak"), EncodeResourcePack({{9, "x"}}).substr(0, 20)));

  ResourceBundle bundle;
  // Returns the locale that was really loaded: de-CH is damaged, so its language alone is tried
  // next.
  EXPECT_EQ(bundle.LoadLocalePack(dir, "de-CH"), "de");
  EXPECT_EQ(bundle.GetLocalizedString(1), "Hallo");
  // No pack exists for ja, so en-US is used, and its strings replace the German ones.
  EXPECT_EQ(bundle.LoadLocalePack(dir, "ja"), "en-US");
  EXPECT_EQ(bundle.GetLocalizedString(1), "Hello");
  EXPECT_EQ(bundle.LoadLocalePack(dir, "../de"), "en-US");
  // A load that finds nothing also drops the pack loaded before, so the string looked up next is
  // empty.
  EXPECT_EQ(bundle.LoadLocalePack(dir.Append("missing"), "en-US"), "");
  EXPECT_EQ(bundle.GetLocalizedString(1), "");

  EXPECT_FALSE(bundle.AddDataPack(dir.Append("bad.pak")));
  EXPECT_FALSE(bundle.AddDataPack(dir.Append("absent.pak")));
  EXPECT_TRUE(bundle.AddDataPack(dir.Append("data.pak")));
  EXPECT_EQ(bundle.GetRawResource(9), "bytes");
  // An unknown identifier gives an empty result, the same as after Clear().
  EXPECT_EQ(bundle.GetRawResource(10), "");
  bundle.Clear();
  EXPECT_EQ(bundle.GetRawResource(9), "");
}

// Sends the log to a file for its lifetime, then back to stderr.
class ScopedLogFile {
 public:
  explicit ScopedLogFile(tasks::FilePath path) : path_(std::move(path)) {
    EXPECT_TRUE(tasks::InitLogging({.log_file = path_.value()}));
  }
  // Not copyable, since each destructor resets the logging of the whole process.
  ScopedLogFile(const ScopedLogFile&) = delete;
  ScopedLogFile& operator=(const ScopedLogFile&) = delete;
  ~ScopedLogFile() { static_cast<void>(tasks::InitLogging({})); }

  [[nodiscard]] std::vector<std::string> Lines() const {
    std::string text;
    // A failed read is not reported here; it shows in the caller's check of the line count.
    static_cast<void>(tasks::ReadFileToString(path_, &text));
    std::vector<std::string> lines;
    std::istringstream stream(text);
    for (std::string line; std::getline(stream, line);) lines.push_back(line);
    return lines;
  }

 private:
  const tasks::FilePath path_;
};

// The fallback locale's own pack, damaged, is tried once and logged as refused, not missing.
TEST(ResourceBundleTest, DamagedLocalePackIsLoggedOnceWithItsFault) {
  tasks::TempDirectory directory;
  ASSERT_TRUE(directory.Create());
  const tasks::FilePath packs = directory.path().Append("locales");
  ASSERT_TRUE(tasks::CreateDirectories(packs));
  const tasks::FilePath damaged = packs.Append("en-US.pak");
  ASSERT_TRUE(tasks::WriteFile(damaged, "damaged"));
  // For en-US the request is itself the fallback and must not be tried again. For de-DE the
  // missing packs before the fallback add no lines of their own.
  for (const char* locale : {"en-US", "de-DE"}) {
    std::vector<std::string> lines;
    {
      const ScopedLogFile log(directory.path().Append(std::string(locale) + ".log"));
      ResourceBundle bundle;
      EXPECT_EQ(bundle.LoadLocalePack(packs, locale), "") << locale;
      // Read while the log still goes to this file; the end of the block sends it back to stderr
      // before the next locale.
      lines = log.Lines();
    }
    ASSERT_EQ(lines.size(), 1u) << locale;
    // The file holds 7 bytes and a header takes 8, hence this message.
    EXPECT_NE(lines[0].find(damaged.value() + ": shorter than its header"), std::string::npos)
        << lines[0];
  }
}

}  // namespace
}  // namespace content
