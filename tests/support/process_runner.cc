/*
 * Runs a program to its end through a temporary ChildProcess, and builds source paths from the
 * APPHOST_SOURCE_DIR macro.
 */
#include "tests/support/process_runner.h"

#include "tests/support/child_process.h"

namespace host::testing {

ProcessResult RunProcess(const std::vector<std::string>& argv, const RunOptions& options) {
  return ChildProcess(argv, options).Finish();
}

std::string SourcePath(const std::string& relative) {
  return std::string(APPHOST_SOURCE_DIR) + "/" + relative;
}

}  // namespace host::testing
