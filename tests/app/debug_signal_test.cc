// SIGUSR1 opens no debugger: the process gets no listening socket and goes on.
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <thread>

#include "tests/support/child_process.h"

namespace host {
namespace {

using testing::ChildProcess;
using testing::SourcePath;

// The local addresses of the TCP sockets the process holds that are listening.
std::set<std::string> ListeningSockets(pid_t pid) {
  // The tables under this process's net directory list the sockets of its whole network namespace,
  // not just its own. The function therefore collects the socket inodes from the process's
  // descriptors first and then keeps the table rows with those inodes.
  const std::string proc = "/proc/" + std::to_string(pid);
  std::set<std::string> inodes;
  for (const auto& entry : std::filesystem::directory_iterator(proc + "/fd")) {
    // A descriptor may close between the listing and this call; the error then leaves an empty
    // target, which is skipped, instead of throwing.
    std::error_code error;
    const std::string target = std::filesystem::read_symlink(entry.path(), error).string();
    // "socket:[12345]" has 14 characters: 8 stand before the number and 1 after it, so substr(8,
    // 5) gives "12345".
    if (target.rfind("socket:[", 0) == 0) inodes.insert(target.substr(8, target.size() - 9));
  }
  std::set<std::string> listening;
  for (const char* table : {"/net/tcp", "/net/tcp6"}) {
    std::ifstream in(proc + table);
    std::string line;
    std::getline(in, line);  // The heading.
    while (std::getline(in, line)) {
      std::istringstream fields(line);
      std::string slot, local, remote, state, queues, timer, retransmits, uid, timeout, inode;
      // The two queue sizes form one field joined by a colon, as do the timer's two parts, so the
      // inode is the tenth field.
      fields >> slot >> local >> remote >> state >> queues >> timer >> retransmits >> uid >>
          timeout >> inode;
      // The state is in hexadecimal, and 0A is LISTEN.
      if (state == "0A" && inodes.contains(inode)) listening.insert(local);
    }
  }
  return listening;
}

TEST(DebugSignalTest, OpensNoDebuggerAndTheAppGoesOn) {
  const std::filesystem::path user_data =
      std::filesystem::temp_directory_path() / ("debug-signal-test-" + std::to_string(::getpid()));
  ChildProcess child({APPHOST_PATH, "--user-data-dir=" + user_data.string(),
                      SourcePath("tests/app/fixtures/wait_for_quit.js")});
  // The signal must meet a running script, not a process still starting up.
  ASSERT_TRUE(child.WaitForOutput("ready", std::chrono::seconds(10)));
  ASSERT_EQ(::kill(child.pid(), SIGUSR1), 0);
  // A debugger started by the signal listens within milliseconds.
  std::this_thread::sleep_for(std::chrono::seconds(1));
  // This has to come before the SIGTERM, since the descriptors can be listed only while the
  // process lives.
  EXPECT_EQ(ListeningSockets(child.pid()), std::set<std::string>());
  ASSERT_EQ(::kill(child.pid(), SIGTERM), 0);
  const auto result = child.Finish();
  std::filesystem::remove_all(user_data);
  EXPECT_EQ(result.exit_code, 0) << result.err;
  // The script's exit handler ran with code 0, so SIGUSR1 neither ended the process nor kept it
  // from quitting in order.
  EXPECT_NE(result.out.find("exit handler saw 0"), std::string::npos) << result.out;
  EXPECT_EQ(result.err.find("Debugger listening"), std::string::npos) << result.err;
}

}  // namespace
}  // namespace host
