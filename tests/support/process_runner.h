// Runs a child process to completion and captures its output; used by tests that go
// through a whole executable.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace host::testing {

struct ProcessResult {
  int exit_code = -1;  // The status the child passed to exit, or 128 + signal.
  std::string out;
  std::string err;
};

struct RunOptions {
  // The child's whole environment ("NAME=value" entries); the test's own when absent.
  std::optional<std::vector<std::string>> environment = std::nullopt;
  // Sent to the child as soon as it exists; it stays pending while the child keeps the
  // signal blocked, as it is at its start.
  int signal_at_start = 0;
};

[[nodiscard]] ProcessResult RunProcess(const std::vector<std::string>& argv,
                                       const RunOptions& options = RunOptions());

// Path of a file under the source tree.
[[nodiscard]] std::string SourcePath(const std::string& relative);

}  // namespace host::testing
