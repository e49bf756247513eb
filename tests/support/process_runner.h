// Runs a child process to completion and captures its output; used by tests that go
// through a whole executable.
#pragma once

#include <string>
#include <vector>

namespace host::testing {

struct ProcessResult {
  int exit_code = -1;  // The status the child passed to exit, or 128 + signal.
  std::string out;
  std::string err;
};

[[nodiscard]] ProcessResult RunProcess(const std::vector<std::string>& argv);

// Path of a file under the source tree.
[[nodiscard]] std::string SourcePath(const std::string& relative);

}  // namespace host::testing
