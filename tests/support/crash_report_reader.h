// Reads the crash handler's report files back, for tests that make a process crash.
#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace host::testing {

struct CrashReport {
  int signal = 0;
  std::string signal_name;
  long pid = 0;
  long time = 0;
  std::map<std::string, std::string> annotations;
};

// Empty when the file is missing or not a whole report.
[[nodiscard]] std::optional<CrashReport> ReadCrashReport(const std::filesystem::path& file);
// The report files in the folder; none when it does not exist.
[[nodiscard]] std::vector<std::filesystem::path> CrashReportFiles(
    const std::filesystem::path& folder);

// Appends options to ASAN_OPTIONS so that children die of their signals instead of the
// sanitizer reporting and exiting with 1.
void LeaveFatalSignalsToChildren();

}  // namespace host::testing
