/*
 * Starts one child with empty input and its two output streams on pipes, reads both until they
 * close, then collects the exit status. The order matters: the parent's write ends must close
 * before reading, or the end of the streams would never show, and reading must finish before
 * waiting, or a child blocked on a full pipe would never exit.
 */
#include "tests/support/process_runner.h"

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

namespace {

void Drain(int out_fd, int err_fd, ProcessResult& result) {
  std::array<pollfd, 2> fds{{{out_fd, POLLIN, 0}, {err_fd, POLLIN, 0}}};
  int open = 2;
  char buffer[4096];
  while (open > 0) {
    // Both pipes are watched together, because a child that fills one while the parent waits on
    // the other would stall them both.
    if (poll(fds.data(), fds.size(), -1) < 0) break;
    for (size_t i = 0; i < fds.size(); ++i) {
      if (fds[i].fd < 0 || fds[i].revents == 0) continue;
      const ssize_t n = read(fds[i].fd, buffer, sizeof buffer);
      if (n <= 0) {
        close(fds[i].fd);
        // poll skips negative descriptors, so a finished stream keeps its slot without waking the
        // loop.
        fds[i].fd = -1;
        --open;
        continue;
      }
      (i == 0 ? result.out : result.err).append(buffer, static_cast<size_t>(n));
    }
  }
}

}  // namespace

ProcessResult RunProcess(const std::vector<std::string>& argv, const RunOptions& options) {
  int out[2], err[2];
  // Close-on-exec keeps the original pipe ends out of the child; the copies that dup2 makes at 1
  // and 2 stay open there.
  if (pipe2(out, O_CLOEXEC) != 0 || pipe2(err, O_CLOEXEC) != 0)
    throw std::runtime_error("pipe failed");
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, out[1], 1);
  posix_spawn_file_actions_adddup2(&actions, err[1], 2);
  posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
  std::vector<char*> args;
  for (const std::string& arg : argv) args.push_back(const_cast<char*>(arg.c_str()));
  args.push_back(nullptr);
  std::vector<char*> environment;
  // An empty list still yields an array with just the terminator, so the child gets no variables.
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
    posix_spawnattr_setsigmask(&attributes, &blocked);
    // Without this flag the mask is ignored, and the signal could end the child before its own
    // code runs.
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGMASK);
  }
  pid_t pid = 0;
  const int spawned = posix_spawn(&pid, args[0], &actions, &attributes, args.data(),
                                  options.environment ? environment.data() : environ);
  posix_spawnattr_destroy(&attributes);
  posix_spawn_file_actions_destroy(&actions);
  if (spawned == 0 && options.signal_at_start != 0) kill(pid, options.signal_at_start);
  close(out[1]);
  close(err[1]);
  ProcessResult result;
  if (spawned != 0) {
    close(out[0]);
    close(err[0]);
    throw std::runtime_error("cannot start " + argv[0]);
  }
  Drain(out[0], err[0], result);
  int status = 0;
  waitpid(pid, &status, 0);
  // A child killed by signal 9 gives 128 + 9 = 137.
  result.exit_code = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  return result;
}

std::string SourcePath(const std::string& relative) {
  return std::string(APPHOST_SOURCE_DIR) + "/" + relative;
}

}  // namespace host::testing
