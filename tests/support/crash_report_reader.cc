/*
 * Parses a crash report strictly from front to back, so a malformed field gives no result at all
 * instead of a partly filled one. The other two functions serve the steps around that: making
 * children die by signal, and listing what they left in a folder.
 */
#include "tests/support/crash_report_reader.h"

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <sstream>

namespace host::testing {

std::optional<CrashReport> ReadCrashReport(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return std::nullopt;
  CrashReport report;
  std::string word;
  if (!(in >> word) || word != "signal" || !(in >> report.signal >> report.signal_name) ||
      !(in >> word) || word != "pid" || !(in >> report.pid) || !(in >> word) || word != "time" ||
      !(in >> report.time) || in.get() != '\n') {
    return std::nullopt;
  }
  // Sizes come before the bytes, so keys and values may hold spaces and newlines: "annotation 3
  // 5", then "key" and "value", each followed by a newline. Running out of words between records
  // ends the loop normally, so a report without annotations is valid.
  while (in >> word) {
    size_t key_size = 0;
    size_t value_size = 0;
    if (word != "annotation" || !(in >> key_size >> value_size) || in.get() != '\n') {
      return std::nullopt;
    }
    std::string key(key_size, '\0');
    std::string value(value_size, '\0');
    // A short read, a missing newline or a repeated key rejects the whole report.
    if (!in.read(key.data(), static_cast<std::streamsize>(key_size)) || in.get() != '\n' ||
        !in.read(value.data(), static_cast<std::streamsize>(value_size)) || in.get() != '\n' ||
        !report.annotations.emplace(std::move(key), std::move(value)).second) {
      return std::nullopt;
    }
  }
  return report;
}

std::vector<std::filesystem::path> CrashReportFiles(const std::filesystem::path& folder) {
  std::vector<std::filesystem::path> files;
  std::error_code error;
  for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
    files.push_back(entry.path());
  }
  return files;
}

void LeaveFatalSignalsToChildren() {
  const char* const current = std::getenv("ASAN_OPTIONS");
  std::string options = current != nullptr ? current : "";
  if (!options.empty()) options += ':';
  // Added last because the sanitizer lets a later setting override an earlier one.
  options += "handle_segv=0:handle_sigbus=0:handle_sigill=0:handle_sigfpe=0:handle_abort=0";
  setenv("ASAN_OPTIONS", options.c_str(), 1);
}

}  // namespace host::testing
