/*
 * Starts a program with posix_spawn, its stdout and stderr on two pipes and its stdin on
 * /dev/null, and gathers what it writes. WaitForOutput and Finish both read through ReadSome,
 * which appends to the shared result_, so text seen by an earlier wait is still in the final
 * result. Finish must reach the end of both pipes before it waits for the process. A child that
 * was never finished is killed and reaped by the destructor.
 */
#include "tests/support/child_process.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <stdexcept>

extern char** environ;

namespace host::testing {

ChildProcess::ChildProcess(const std::vector<std::string>& argv, const RunOptions& options) {
  int out[2], err[2];
  // Close-on-exec keeps these descriptors out of the child; the copies that dup2 makes at 1 and 2
  // lack the flag and survive exec.
  if (pipe2(out, O_CLOEXEC) != 0) throw std::runtime_error("pipe failed");
  if (pipe2(err, O_CLOEXEC) != 0) {
    close(out[0]);
    close(out[1]);
    throw std::runtime_error("pipe failed");
  }
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, out[1], 1);
  posix_spawn_file_actions_adddup2(&actions, err[1], 2);
  posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
  std::vector<char*> args;
  for (const std::string& arg : argv) args.push_back(const_cast<char*>(arg.c_str()));
  args.push_back(nullptr);
  std::vector<char*> environment;
  if (options.environment) {
    for (const std::string& entry : *options.environment) {
      environment.push_back(const_cast<char*>(entry.c_str()));
    }
    environment.push_back(nullptr);
  }
  posix_spawnattr_t attributes;
  posix_spawnattr_init(&attributes);
  if (options.signal_at_start != 0) {
    sigset_t blocked;
    sigemptyset(&blocked);
    sigaddset(&blocked, options.signal_at_start);
    // Blocked from its first instruction, the child cannot die of the signal sent below before it
    // has set up its own handling.
    posix_spawnattr_setsigmask(&attributes, &blocked);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGMASK);
  }
  const int spawned = posix_spawn(&pid_, args[0], &actions, &attributes, args.data(),
                                  options.environment ? environment.data() : environ);
  started_ = std::chrono::steady_clock::now();
  posix_spawnattr_destroy(&attributes);
  posix_spawn_file_actions_destroy(&actions);
  // The parent must drop its write ends, or read would never report the end of the output and
  // Finish would hang.
  close(out[1]);
  close(err[1]);
  out_fd_ = out[0];
  err_fd_ = err[0];
  // The destructor does not run when a constructor throws, so the read ends are closed here.
  if (spawned != 0) {
    close(out_fd_);
    close(err_fd_);
    throw std::runtime_error("cannot start " + argv[0]);
  }
  if (options.signal_at_start != 0) kill(pid_, options.signal_at_start);
}

ChildProcess::~ChildProcess() {
  if (out_fd_ >= 0) close(out_fd_);
  if (err_fd_ >= 0) close(err_fd_);
  if (!reaped_) {
    kill(pid_, SIGKILL);
    waitpid(pid_, nullptr, 0);
  }
}

bool ChildProcess::ReadSome(int timeout_ms) {
  std::array<pollfd, 2> fds{{{out_fd_, POLLIN, 0}, {err_fd_, POLLIN, 0}}};
  // poll skips negative descriptors, so one closed pipe is harmless, but with both closed and no
  // time limit it would block forever.
  if (out_fd_ < 0 && err_fd_ < 0) return false;
  // A failed poll, such as one interrupted by a signal, counts as a round without data, and the
  // caller tries again.
  if (poll(fds.data(), fds.size(), timeout_ms) < 0) return true;
  char buffer[4096];
  for (size_t i = 0; i < fds.size(); ++i) {
    if (fds[i].fd < 0 || fds[i].revents == 0) continue;
    const ssize_t n = read(fds[i].fd, buffer, sizeof buffer);
    int& fd = i == 0 ? out_fd_ : err_fd_;
    if (n <= 0) {
      close(fd);
      fd = -1;
      continue;
    }
    (i == 0 ? result_.out : result_.err).append(buffer, static_cast<size_t>(n));
  }
  return out_fd_ >= 0 || err_fd_ >= 0;
}

bool ChildProcess::WaitForOutput(const std::string& text, std::chrono::milliseconds timeout) {
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  // The search covers all output so far, so a text split over two reads is found, and one that
  // came before the call matches at once.
  while (result_.out.find(text) == std::string::npos) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
        deadline - std::chrono::steady_clock::now());
    if (left.count() <= 0 || !ReadSome(static_cast<int>(left.count()))) {
      return result_.out.find(text) != std::string::npos;
    }
  }
  return true;
}

ProcessResult ChildProcess::Finish() {
  // Reading comes before waitpid because a child blocked on a full pipe would never exit.
  while (ReadSome(-1)) {
  }
  if (!reaped_) {
    int status = 0;
    waitpid(pid_, &status, 0);
    reaped_ = true;
    // An exit with 3 gives 3; a death by SIGKILL, signal 9, gives 128 + 9 = 137.
    result_.exit_code = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  }
  return result_;
}

}  // namespace host::testing
