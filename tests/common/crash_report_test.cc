// A process that dies of a fatal signal leaves a report holding exactly the annotations set
// at that moment, and still ends with the signal; the folder keeps only the newest reports, and
// a report that cannot be written whole leaves no file.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "platform/crash/crash_handler.h"
#include "tests/support/child_process.h"
#include "tests/support/crash_report_reader.h"
#include "tests/support/process_runner.h"

namespace host {
namespace {

using testing::ChildProcess;
using testing::CrashReportFiles;
using testing::ReadCrashReport;
using testing::RunProcess;

// Starts the program at CRASH_CHILD_PATH, lets it die in the way its mode argument names, then
// looks at what is left in the reports folder. The tests check the exit code, 128 plus the signal
// number, and the files found by CrashReportFiles, whose content ReadCrashReport parses. The
// fixture names its folder after the process id and removes it before and after each test, so
// reports from one test never count in the next.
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
  // Passed to the child as its second argument, and also used as the name of the folder for the
  // case.
  const char* mode;
  int signal;
  const char* name;
};

TEST_F(CrashReportTest, ReportHoldsExactlyTheSetAnnotations) {
  // The whole map is compared, so the keys the child cleared or emptied, "gone" and "emptied",
  // must be absent. The child sets 20,321 bytes for "cut" and gets a kind of 20 bytes, which end
  // up as 20,320 and 16.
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
  // In the two overflow modes the faulting stack has no room left, so a report shows that the
  // handler ran on another stack, on the main thread and on a started one.
  for (const DeathCase& c :
       {DeathCase{"segv", SIGSEGV, "SIGSEGV"}, DeathCase{"abort", SIGABRT, "SIGABRT"},
        DeathCase{"overflow", SIGSEGV, "SIGSEGV"},
        DeathCase{"thread-overflow", SIGSEGV, "SIGSEGV"}}) {
    SCOPED_TRACE(c.mode);
    // A folder for each mode, so exactly one report is expected in it.
    const std::filesystem::path reports = folder_ / c.mode / "crash-reports";
    const auto result =
        RunProcess({CRASH_CHILD_PATH, reports.string(), c.mode, "--type=a-twenty-byte-kind!!"});
    EXPECT_EQ(result.exit_code, 128 + c.signal) << result.err;
    const auto files = CrashReportFiles(reports);
    // Has to stop the test on failure, because files[0] is read next.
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
  // The earlier handler writes its line and returns, so the child must still go on to end by
  // SIGSEGV.
  EXPECT_EQ(result.exit_code, 128 + SIGSEGV) << result.err;
  EXPECT_NE(result.err.find("previous handler ran"), std::string::npos) << result.err;
  EXPECT_EQ(CrashReportFiles(reports).size(), 1u);
}

TEST_F(CrashReportTest, UnwritableFolderLosesOnlyTheReport) {
  std::filesystem::create_directories(folder_);
  // A regular file stands where a parent folder is needed, so the reports folder cannot be created
  // below it.
  const std::filesystem::path blocker = folder_ / "file";
  std::ofstream(blocker) << "not a folder";
  const auto result = RunProcess({CRASH_CHILD_PATH, (blocker / "reports").string(), "segv"});
  // The child exits with 3 when InstallCrashHandler fails, so this also shows that installing
  // succeeds without a usable folder.
  EXPECT_EQ(result.exit_code, 128 + SIGSEGV) << result.err;
  EXPECT_TRUE(CrashReportFiles(blocker / "reports").empty());
}

TEST_F(CrashReportTest, FolderKeepsTheNewestReports) {
  const std::filesystem::path reports = folder_ / "crash-reports";
  // The number of runs must be at least kMaxCrashReports, or the folder would not be full when it
  // is counted.
  for (int i = 0; i < 200; ++i) {
    const auto result = RunProcess({CRASH_CHILD_PATH, reports.string(), "segv"});
    ASSERT_EQ(result.exit_code, 128 + SIGSEGV) << result.err;
  }
  const auto files = CrashReportFiles(reports);
  EXPECT_EQ(files.size(), crash::kMaxCrashReports);
  for (const auto& file : files) EXPECT_TRUE(ReadCrashReport(file).has_value()) << file;

  // One more crash in a full folder: the count stays the same and one file is new, so one earlier
  // report has made way.
  const auto result = RunProcess({CRASH_CHILD_PATH, reports.string(), "segv"});
  ASSERT_EQ(result.exit_code, 128 + SIGSEGV) << result.err;
  const std::set<std::filesystem::path> before(files.begin(), files.end());
  const auto after = CrashReportFiles(reports);
  EXPECT_EQ(after.size(), crash::kMaxCrashReports);
  EXPECT_EQ(std::count_if(after.begin(), after.end(),
                          [&](const auto& file) { return !before.contains(file); }),
            1);
}

// Sets the soft file-size limit for the scope; a child started meanwhile keeps it.
class ScopedFileSizeLimit {
 public:
  explicit ScopedFileSizeLimit(rlim_t bytes) {
    getrlimit(RLIMIT_FSIZE, &saved_);
    // The hard limit is passed on unchanged, since an unprivileged process could not raise it
    // again, and the destructor needs that room to restore the soft one.
    const rlimit limit{bytes, saved_.rlim_max};
    setrlimit(RLIMIT_FSIZE, &limit);
  }
  ScopedFileSizeLimit(const ScopedFileSizeLimit&) = delete;
  ScopedFileSizeLimit& operator=(const ScopedFileSizeLimit&) = delete;
  ~ScopedFileSizeLimit() { setrlimit(RLIMIT_FSIZE, &saved_); }

 private:
  rlimit saved_{};
};

// Under a file-size limit: nothing of the report can be written, or only its first line.
TEST_F(CrashReportTest, ReportThatCannotBeWrittenWholeLeavesNoFile) {
  for (const rlim_t limit : {0, 40}) {
    SCOPED_TRACE(limit);
    const std::filesystem::path reports = folder_ / std::to_string(limit) / "crash-reports";
    // Declared outside the inner scope so that the child can start under the limit and be waited
    // for after it is lifted.
    std::optional<ChildProcess> child;
    {
      // Limits are inherited when a process starts, so the child keeps this one while the test
      // process soon gets its own back.
      const ScopedFileSizeLimit scoped_limit(limit);
      child.emplace(std::vector<std::string>{CRASH_CHILD_PATH, reports.string(), "segv"});
    }
    const auto result = child->Finish();
    // Writing past the limit raises SIGXFSZ, which by default ends the process, so this also
    // checks that the child dies of the first signal and not of that one.
    EXPECT_EQ(result.exit_code, 128 + SIGSEGV) << result.err;
    // The folder was made, so the empty list below does not come from a missing folder.
    EXPECT_TRUE(std::filesystem::is_directory(reports));
    EXPECT_TRUE(CrashReportFiles(reports).empty());
  }
}

TEST_F(CrashReportTest, FullFileSystemLeavesNoReport) {
  const std::filesystem::path mount_point = folder_ / "small";
  std::filesystem::create_directories(mount_point);
  // Mounting needs privileges, so the test is skipped where they are missing.
  if (::mount("tmpfs", mount_point.c_str(), "tmpfs", 0, "size=64k") != 0) {
    GTEST_SKIP() << "cannot mount a tmpfs here (needs root with CAP_SYS_ADMIN): "
                 << std::strerror(errno);
  }
  {
    std::ofstream filler(mount_point / "filler", std::ios::binary);
    const std::string block(4096, 'x');
    // Up to 4 MiB is offered to a 64 KiB file system. Flushing each block makes the stream fail,
    // and the loop end, at the first one that does not fit.
    for (int i = 0; i < 1024 && filler.write(block.data(), block.size()).flush(); ++i) {
    }
  }
  const std::filesystem::path reports = mount_point / "crash-reports";
  const auto result = RunProcess({CRASH_CHILD_PATH, reports.string(), "segv"});
  // The folder has to be listed before the unmount, which takes its content away; the checks wait
  // until after it so that the mount is gone before TearDown removes the folder.
  const auto files = CrashReportFiles(reports);
  ::umount2(mount_point.c_str(), MNT_DETACH);
  EXPECT_EQ(result.exit_code, 128 + SIGSEGV) << result.err;
  EXPECT_TRUE(files.empty());
}

}  // namespace
}  // namespace host
