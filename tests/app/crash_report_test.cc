// Crash reports as a user of the executable sees them: the engine's own use of fault signals
// (WebAssembly bounds) still ends as script errors, and a fatal signal, a stack overflow
// included, leaves a report with the annotations that start-up fills.
#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tests/support/crash_report_reader.h"
#include "tests/support/process_runner.h"

namespace host {
namespace {

using testing::CrashReportFiles;
using testing::ReadCrashReport;
using testing::RunProcess;
using testing::SourcePath;

// Runs the host on one WebAssembly fixture, whose mode argument picks a caught trap, an uncaught
// one or a fatal signal, and then looks for reports in the user-data directory. That directory is
// removed before and after each test, so a report found there comes from the test's own runs.
class AppCrashReportTest : public ::testing::Test {
 protected:
  void SetUp() override {
    testing::LeaveFatalSignalsToChildren();
    user_data_ = std::filesystem::temp_directory_path() /
                 ("app-crash-report-test-" + std::to_string(::getpid()));
    // Process ids are reused, so a run that ended early may have left this very name behind; an
    // old report in it would break the count of one.
    std::filesystem::remove_all(user_data_);
  }
  void TearDown() override { std::filesystem::remove_all(user_data_); }

  testing::ProcessResult Run(const std::string& mode) {
    return RunProcess({APPHOST_PATH, "--user-data-dir=" + user_data_.string(),
                       SourcePath("tests/app/fixtures/wasm_trap.js"), mode});
  }

  std::filesystem::path user_data_;
};

TEST_F(AppCrashReportTest, WebAssemblyTrapsStayScriptErrors) {
  auto result = Run("caught");
  EXPECT_EQ(result.exit_code, 0) << result.err;
  EXPECT_NE(result.out.find("in bounds 0"), std::string::npos) << result.out;
  EXPECT_NE(result.out.find("caught true memory access out of bounds"), std::string::npos)
      << result.out;

  result = Run("uncaught");
  EXPECT_EQ(result.exit_code, 1) << result.err;
  EXPECT_NE(result.err.find("RuntimeError: memory access out of bounds"), std::string::npos)
      << result.err;
  // Both runs used the same directory, so this one check covers the caught and the uncaught trap.
  EXPECT_FALSE(std::filesystem::exists(user_data_ / "crash-reports"));
}

// The one report in the folder holds SIGSEGV and the annotations that start-up fills.
void ExpectStartUpReport(const std::filesystem::path& folder) {
  const auto files = CrashReportFiles(folder);
  ASSERT_EQ(files.size(), 1u);
  const auto report = ReadCrashReport(files[0]);
  ASSERT_TRUE(report.has_value());
  EXPECT_EQ(report->signal, SIGSEGV);
  ASSERT_EQ(report->annotations.size(), 4u);
  EXPECT_EQ(report->annotations.at("platform"), "linux");
  EXPECT_EQ(report->annotations.at("process-kind"), "primary");
  EXPECT_EQ(report->annotations.at("runtime-version").rfind("v18.", 0), 0u);
  EXPECT_EQ(report->annotations.at("engine-version").rfind("10.2.", 0), 0u);
}

TEST_F(AppCrashReportTest, FatalSignalAfterATrapWritesTheStartUpAnnotations) {
  const auto result = Run("signal");
  EXPECT_EQ(result.exit_code, 128 + SIGSEGV) << result.err;
  EXPECT_NE(result.out.find("caught true"), std::string::npos) << result.out;
  ExpectStartUpReport(user_data_ / "crash-reports");
}

// The handler runs on a signal stack of the overflowed thread's own, the worker's included.
TEST_F(AppCrashReportTest, StackOverflowsLeaveAReport) {
  const std::string script = SourcePath("tests/app/fixtures/stack_overflow.js");
  const struct {
    const char* name;
    std::vector<std::string> args;
  } cases[] = {
      {"script", {"--engine-flags=--stack-size=200000", script, "script"}},
      {"native", {script, "native", DEEP_RECURSION_ADDON_PATH}},
      {"worker", {script, "worker", DEEP_RECURSION_ADDON_PATH}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::filesystem::path user_data = user_data_ / c.name;
    std::vector<std::string> argv{APPHOST_PATH, "--user-data-dir=" + user_data.string()};
    argv.insert(argv.end(), c.args.begin(), c.args.end());
    const auto result = RunProcess(argv);
    EXPECT_EQ(result.exit_code, 128 + SIGSEGV) << result.err;
    EXPECT_EQ(result.out.find("no crash came"), std::string::npos) << result.out;
    ExpectStartUpReport(user_data / "crash-reports");
  }
}

}  // namespace
}  // namespace host
