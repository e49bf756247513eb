/*
 * Checks the format of log lines, the minimum level, the switch to a file and the fatal exit, then
 * the quoting of outside text and the mapping of numbers to severities. The log's destination and
 * level outlive a single test, so the fixture puts the defaults back after each one and gives the
 * tests a file of their own. They write through the macro or WriteLogMessage, then read the whole
 * file back.
 */
#include "platform/tasks/logging/logging.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>
#include <optional>
#include <sstream>
#include <string>

#include "platform/tasks/logging/log_message.h"
#include "platform/tasks/logging/log_severity.h"
#include "platform/tasks/logging/quote_for_log.h"

namespace tasks {
namespace {

std::string ReadFile(const std::string& path) {
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

class LoggingTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id keeps test processes that run side by side out of each other's file.
    path_ = ::testing::TempDir() + "tasks_logging_test_" + std::to_string(getpid()) + ".log";
    std::remove(path_.c_str());
  }
  void TearDown() override {
    // Moves logging away from the file before the file is removed.
    ASSERT_TRUE(InitLogging({}));
    std::remove(path_.c_str());
  }
  std::string path_;
};

TEST_F(LoggingTest, WritesSeverityFileAndLineToTheFileSetAtRunTimeAboveTheMinimum) {
  ASSERT_TRUE(InitLogging({.log_file = path_, .min_severity = LogSeverity::kWarning}));
  EXPECT_EQ(GetMinLogSeverity(), LogSeverity::kWarning);
  int formatted = 0;
  // Counts how often a streamed operand is evaluated. The kInfo line must leave it at 0, so the
  // kWarning line prints "shown 1".
  const auto count = [&formatted] { return ++formatted; };
  TASKS_LOG(kInfo) << "hidden " << count();
  // Names the line of the statement right below; the kError message is expected one line further,
  // so these three statements must stay adjacent.
  const int line = __LINE__ + 1;
  TASKS_LOG(kWarning) << "shown " << count();
  TASKS_LOG(kError) << "also shown";

  EXPECT_EQ(formatted, 1);  // A message below the minimum is not even formatted.
  std::ostringstream expected;
  expected << "[" << getpid() << ":WARNING:logging_test.cc(" << line << ")] shown 1\n"
           << "[" << getpid() << ":ERROR:logging_test.cc(" << line + 1 << ")] also shown\n";
  EXPECT_EQ(ReadFile(path_), expected.str());
}

TEST_F(LoggingTest, AnUnopenableFileKeepsTheCurrentDestinationAndLevel) {
  ASSERT_TRUE(InitLogging({.log_file = path_, .min_severity = LogSeverity::kError}));
  // This call names no severity, so the checks below show that a failed call leaves both the level
  // and the open file as they were.
  EXPECT_FALSE(InitLogging({.log_file = "/nonexistent-dir/x.log"}));
  EXPECT_EQ(GetMinLogSeverity(), LogSeverity::kError);
  WriteLogMessage(LogSeverity::kError, "dir/source.cc", 12, "still here");
  // The directory part is dropped: "dir/source.cc" is logged as "source.cc".
  EXPECT_NE(ReadFile(path_).find(":ERROR:source.cc(12)] still here"), std::string::npos);
}

TEST(LoggingDeathTest, FatalWritesThenStopsTheProcessWhateverTheMinimum) {
  // The threadsafe style runs the test binary again for the child instead of continuing from a
  // bare fork.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_DEATH(
      {
        SetMinLogSeverity(LogSeverity::kFatal);
        TASKS_LOG(kFatal) << "cannot go on";
      },
      "FATAL:logging_test.cc\\([0-9]+\\)\\] cannot go on");
}

TEST(QuoteForLogTest, EscapesAndCutsOutsideText) {
  // The limit is 200 bytes, as the "201 bytes" case shows: exactly 200 stay uncut, one more is
  // cut, and the number in brackets is the full length. In the straddling case 199 + 2 + 2 = 203
  // bytes, and only the first 199 are kept.
  const std::string head(kMaxQuotedBytes, 'a');
  struct Case {
    std::string text;
    std::string quoted;
  } const cases[] = {
      {"", R"("")"},
      {"Ctrl+A", R"("Ctrl+A")"},
      {"say \"hi\"\\", R"("say \"hi\"\\")"},
      {"line\nforged\x7F", R"("line\x0Aforged\x7F")"},
      {"\xC3\xA9t\xC3\xA9", "\"\xC3\xA9t\xC3\xA9\""},
      {head, "\"" + head + "\""},
      {head + "b", "\"" + head + "\"... (201 bytes)"},
      // A two-byte character that would straddle the cut is left out whole.
      {head.substr(1) + "\xC3\xA9" + "zz", "\"" + head.substr(1) + "\"... (203 bytes)"},
      {std::string(1 << 20, 'x'),
       "\"" + std::string(kMaxQuotedBytes, 'x') + "\"... (1048576 bytes)"},
  };
  // Only the first 20 bytes label a failure, or the megabyte case would flood the output.
  for (const Case& c : cases) EXPECT_EQ(QuoteForLog(c.text), c.quoted) << c.text.substr(0, 20);
}

TEST(LogSeverityTest, OnlyLevelsZeroToThreeAreSeverities) {
  EXPECT_EQ(LogSeverityFromLevel(-1), std::nullopt);
  EXPECT_EQ(LogSeverityFromLevel(0), LogSeverity::kInfo);
  EXPECT_EQ(LogSeverityFromLevel(3), LogSeverity::kFatal);
  EXPECT_EQ(LogSeverityFromLevel(4), std::nullopt);
}

}  // namespace
}  // namespace tasks
