/*
 * Runs Xvfb as a child process and learns its display number through a pipe. Launch forks, waits
 * for the number and records pid_ and display_; Stop signals the child and reaps it. A positive
 * pid_ marks a child still to be reaped, while display_ outlives Stop so that Restart can ask for
 * the same number.
 */
#include "tests/support/xvfb_server.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <iterator>
#include <random>
#include <string>
#include <vector>

namespace host::testing {

XvfbServer::~XvfbServer() { Stop(); }

bool XvfbServer::Start() { return Launch(""); }

bool XvfbServer::StartOnRandomDisplay() {
  std::mt19937 random(std::random_device{}());
  for (int tries = 0; tries < 20; ++tries) {
    // The remainder is 0 to 700, so the number is 200 to 900; a draw of 1402 gives 200.
    const std::string number = std::to_string(200 + random() % 701);
    if (std::filesystem::exists("/tmp/.X" + number + "-lock")) continue;
    // A display that another server holds ends this one at once.
    if (Launch(":" + number)) return true;
  }
  return false;
}

bool XvfbServer::Restart() {
  const std::string display = display_;
  Stop();
  return !display.empty() && Launch(display);
}

bool XvfbServer::Launch(const std::string& display) {
  int fds[2];
  if (pipe(fds) != 0) return false;
  const pid_t pid = fork();
  if (pid < 0) {
    close(fds[0]);
    close(fds[1]);
    return false;
  }
  if (pid == 0) {
    close(fds[0]);
    const int null = open("/dev/null", O_RDWR);
    if (null >= 0) {
      dup2(null, STDIN_FILENO);
      dup2(null, STDOUT_FILENO);
      dup2(null, STDERR_FILENO);
    }
    // The write end stays open across exec, and Xvfb gets its number as the -displayfd argument.
    // Standard output is already /dev/null, so the pipe carries only the display number.
    const std::string fd = std::to_string(fds[1]);
    const char* const options[] = {"-displayfd", fd.c_str(),  "-screen", "0",
                                   "320x240x24", "-nolisten", "tcp",     "-noreset"};
    std::vector<const char*> argv = {"Xvfb"};
    if (!display.empty()) argv.push_back(display.c_str());
    argv.insert(argv.end(), std::begin(options), std::end(options));
    argv.push_back(nullptr);
    execvp("Xvfb", const_cast<char* const*>(argv.data()));
    _exit(127);
  }
  // The parent must drop its write end: only then does a child that exits early end the read at
  // once instead of at the deadline.
  close(fds[1]);
  pid_ = pid;
  std::string number;
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  // The newline marks a complete number: "99\n" becomes ":99", while a bare "9" is still partial.
  // The 20 s cover the whole loop, not each byte.
  while (number.empty() || number.back() != '\n') {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
        deadline - std::chrono::steady_clock::now());
    pollfd entry{fds[0], POLLIN, 0};
    if (left.count() <= 0 || poll(&entry, 1, static_cast<int>(left.count())) <= 0) break;
    char c = 0;
    if (read(fds[0], &c, 1) != 1) break;
    number += c;
  }
  close(fds[0]);
  if (number.empty() || number.back() != '\n') {
    Stop();
    return false;
  }
  number.pop_back();
  display_ = ":" + number;
  return true;
}

void XvfbServer::Stop() {
  if (pid_ <= 0) return;
  kill(pid_, SIGTERM);
  int status = 0;
  // Waiting reaps the child and lets it finish before Restart launches another server on that
  // display.
  waitpid(pid_, &status, 0);
  pid_ = -1;
}

}  // namespace host::testing
