// ChildProcess: a child started with its output captured, for tests that act on it while it
// runs (signals at chosen moments, checks of its state). The owner's thread only.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <string>
#include <vector>

#include "tests/support/process_runner.h"

namespace host::testing {

class ChildProcess {
 public:
  // Throws std::runtime_error when the child cannot be started.
  explicit ChildProcess(const std::vector<std::string>& argv,
                        const RunOptions& options = RunOptions());
  ChildProcess(const ChildProcess&) = delete;
  ChildProcess& operator=(const ChildProcess&) = delete;
  // A child still running is killed and reaped.
  ~ChildProcess();

  [[nodiscard]] pid_t pid() const { return pid_; }
  // The moment the child's exec had begun (when the start returned).
  [[nodiscard]] std::chrono::steady_clock::time_point started() const { return started_; }

  // Reads the child's output until its stdout holds `text`; false when the output ends or the
  // time runs out first.
  [[nodiscard]] bool WaitForOutput(const std::string& text, std::chrono::milliseconds timeout);
  // Reads the rest of the output and waits for the child's end.
  [[nodiscard]] ProcessResult Finish();

 private:
  // One poll round of at most `timeout_ms` (-1: no limit); false once both pipes are closed.
  bool ReadSome(int timeout_ms);

  pid_t pid_ = -1;
  std::chrono::steady_clock::time_point started_;
  int out_fd_ = -1;
  int err_fd_ = -1;
  bool reaped_ = false;
  ProcessResult result_;
};

}  // namespace host::testing
