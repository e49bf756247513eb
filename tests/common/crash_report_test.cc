// A process that dies of a fatal signal leaves a report holding exactly the annotations set
// at that moment, and still ends with the signal.
#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>

#include "tests/support/crash_report_reader.h"
#include "tests/support/process_runner.h"

namespace host {
namespace {

using testing::CrashReportFiles;
using testing::ReadCrashReport;
using testing::RunProcess;

// Each test runs the crash child as a separate process, lets it die, then reads its exit code, its
// error output and the report files it left. The fixture gives every test a folder named after the
// test process id and removes it before and after, so old reports cannot be counted. The expected
// map has to stay in step with the annotations that the child sets.
class CrashReportTest : public ::testing::Test {
 protected:
  void SetUp() override {
    testing::LeaveFatalSignalsToChildren();
    folder_ = std::filesystem::temp_directory_path() /
              ("crash-report-test-" + std::to_string(::getpid()));
    std::filesystem::remove_all(folder_);
  }
  void TearDown() override { std::filesystem::remove_all(folder_); }

  std::filesystem::path folder_;
};

struct DeathCase {
  const char* mode;
  int signal;
  const char* name;
};

TEST_F(CrashReportTest, ReportHoldsExactlyTheSetAnnotations) {
  // The child's "gone" and "emptied" keys must be missing here. "cut" loses one of its 20,321
  // bytes, and the kind "a-twenty-byte-kind!!" is cut to 16.
  const std::map<std::string, std::string> expected{
      {"kept", "value"},
      {"cut", std::string(20320, 'c')},
      {"shrunk", "short"},
      {std::string("nul\0key", 7), std::string("a\0b\nc", 5)},
      {std::string(39, 'k'), "39"},
      {"twice", "second"},
      {"platform", "linux"},
      {"process-kind", "a-twenty-byte-ki"},
  };
  for (const DeathCase& c :
       {DeathCase{"segv", SIGSEGV, "SIGSEGV"}, DeathCase{"abort", SIGABRT, "SIGABRT"},
        DeathCase{"overflow", SIGSEGV, "SIGSEGV"},
        DeathCase{"thread-overflow", SIGSEGV, "SIGSEGV"}}) {
    SCOPED_TRACE(c.mode);
    // A folder for each mode keeps the count at one report per death.
    const std::filesystem::path reports = folder_ / c.mode / "crash-reports";
    const auto result =
        RunProcess({CRASH_CHILD_PATH, reports.string(), c.mode, "--type=a-twenty-byte-kind!!"});
    // Death by a signal shows as 128 plus its number, so SIGSEGV, 11 on Linux, gives 139.
    EXPECT_EQ(result.exit_code, 128 + c.signal) << result.err;
    const auto files = CrashReportFiles(reports);
    // Asserted, not just expected, because files[0] is read next.
    ASSERT_EQ(files.size(), 1u);
    const auto report = ReadCrashReport(files[0]);
    ASSERT_TRUE(report.has_value());
    EXPECT_EQ(report->signal, c.signal);
    EXPECT_EQ(report->signal_name, c.name);
    EXPECT_GT(report->pid, 0);
    EXPECT_NEAR(static_cast<double>(report->time), static_cast<double>(::time(nullptr)), 60);
    EXPECT_EQ(report->annotations, expected);
  }
}

TEST_F(CrashReportTest, HandlerInstalledBeforeRunsAfterTheReport) {
  const std::filesystem::path reports = folder_ / "crash-reports";
  const auto result = RunProcess({CRASH_CHILD_PATH, reports.string(), "chained"});
  // The earlier handler simply returns, yet the process must still end with the signal.
  EXPECT_EQ(result.exit_code, 128 + SIGSEGV) << result.err;
  EXPECT_NE(result.err.find("previous handler ran"), std::string::npos) << result.err;
  EXPECT_EQ(CrashReportFiles(reports).size(), 1u);
}

TEST_F(CrashReportTest, UnwritableFolderLosesOnlyTheReport) {
  std::filesystem::create_directories(folder_);
  // A regular file stands where a parent folder is needed, so creating "reports" under it fails
  // even for root, which permission bits would not ensure.
  const std::filesystem::path blocker = folder_ / "file";
  std::ofstream(blocker) << "not a folder";
  const auto result = RunProcess({CRASH_CHILD_PATH, (blocker / "reports").string(), "segv"});
  // The child exits with 3 when the handler cannot be installed, so this also shows that
  // installing succeeds with such a folder.
  EXPECT_EQ(result.exit_code, 128 + SIGSEGV) << result.err;
  EXPECT_TRUE(CrashReportFiles(blocker / "reports").empty());
}

}  // namespace
}  // namespace host
