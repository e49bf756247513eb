// Quit signals sent in the first milliseconds after exec, while the host's libraries are still
// being loaded, run the exit sequence like any later one.
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include "tests/support/child_process.h"

namespace host {
namespace {

using testing::ChildProcess;
using testing::SourcePath;

// Whether the process holds (blocks) or catches the signal: true from the first instructions it
// runs, when the mend works.
bool HoldsOrCatches(pid_t pid, int signal_number) {
  std::ifstream status("/proc/" + std::to_string(pid) + "/status");
  const unsigned long long bit = 1ull << (signal_number - 1);
  unsigned long long mask = 0;
  for (std::string line; std::getline(status, line);) {
    if (line.rfind("SigBlk:", 0) == 0 || line.rfind("SigCgt:", 0) == 0) {
      mask |= std::stoull(line.substr(7), nullptr, 16);
    }
  }
  return (mask & bit) != 0;
}

TEST(EarlySignalTest, RunsTheExitSequence) {
  const std::filesystem::path user_data =
      std::filesystem::temp_directory_path() / ("early-signal-test-" + std::to_string(::getpid()));
  for (const int delay_ms : {2, 5, 10}) {
    for (const int signal_number : {SIGINT, SIGTERM}) {
      SCOPED_TRACE(std::to_string(delay_ms) + " ms, signal " + std::to_string(signal_number));
      bool sent = false;
      // A loaded machine may not have run the child at all by then, and nothing can hold a
      // signal before its first instruction: such a try does not count.
      for (int attempt = 0; attempt < 5 && !sent; ++attempt) {
        ChildProcess child({APPHOST_PATH, "--user-data-dir=" + user_data.string(),
                            SourcePath("tests/app/fixtures/quit_signals.js"), "before-start"});
        std::this_thread::sleep_until(child.started() + std::chrono::milliseconds(delay_ms));
        if (!HoldsOrCatches(child.pid(), signal_number)) continue;
        ASSERT_EQ(::kill(child.pid(), signal_number), 0);
        sent = true;
        const auto result = child.Finish();
        EXPECT_EQ(result.exit_code, 0) << result.err;
        EXPECT_NE(result.out.find("exit handler saw 0"), std::string::npos) << result.out;
      }
      EXPECT_TRUE(sent) << "the process neither held nor caught the signal in 5 tries";
    }
  }
  std::filesystem::remove_all(user_data);
}

}  // namespace
}  // namespace host
