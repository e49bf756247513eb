// Crash reports as a user of the executable sees them: the engine's own use of fault signals
// (WebAssembly bounds) still ends as script errors, and a fatal signal leaves a report with the
// annotations that start-up fills.
#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <filesystem>
#include <string>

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

TEST_F(AppCrashReportTest, FatalSignalAfterATrapWritesTheStartUpAnnotations) {
  const auto result = Run("signal");
  // SIGSEGV is 11 on Linux, so the expected status is 139.
  EXPECT_EQ(result.exit_code, 128 + SIGSEGV) << result.err;
  EXPECT_NE(result.out.find("caught true"), std::string::npos) << result.out;
  const auto files = CrashReportFiles(user_data_ / "crash-reports");
  ASSERT_EQ(files.size(), 1u);
  const auto report = ReadCrashReport(files[0]);
  ASSERT_TRUE(report.has_value());
  EXPECT_EQ(report->signal, SIGSEGV);
  // Four entries here and four different keys found below mean that the report has no others.
  ASSERT_EQ(report->annotations.size(), 4u);
  EXPECT_EQ(report->annotations.at("platform"), "linux");
  EXPECT_EQ(report->annotations.at("process-kind"), "primary");
  // rfind from position 0 can match only at the start, which makes this a prefix test: "v18.2.0"
  // gives 0, "xv18." gives npos.
  EXPECT_EQ(report->annotations.at("runtime-version").rfind("v18.", 0), 0u);
  EXPECT_EQ(report->annotations.at("engine-version").rfind("10.2.", 0), 0u);
}

}  // namespace
}  // namespace host
