/*
 * Blocks in poll without a timeout on the input and the stop descriptor, and feeds what was read
 * to ControlLines, which holds a partial line between reads.
 */
#include "platform/content/control/line_channel.h"

#include <poll.h>
#include <unistd.h>

#include <cerrno>

#include "platform/tasks/loop/main_thread.h"

namespace content {

LineChannel::LineChannel(int fd, int stop_fd, tasks::RepeatableClosure on_quit)
    : fd_(fd), stop_fd_(stop_fd), on_quit_(std::move(on_quit)) {}

bool LineChannel::ReadUntilEnd() {
  for (;;) {
    pollfd fds[2] = {{fd_, POLLIN, 0}, {stop_fd_, POLLIN, 0}};
    if (::poll(fds, 2, -1) < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    // Looked at first, so a stop wins over input still waiting. Past this line the input has an
    // event, hang-up included, and read has something to report.
    if (fds[1].revents != 0) return true;
    char buffer[512];
    const ssize_t got = ::read(fd_, buffer, sizeof buffer);
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) return false;
    lines_.Feed(std::string_view(buffer, static_cast<std::size_t>(got)),
                [this](std::optional<std::string_view> line) {
                  if (line == kQuitCommand) {
                    tasks::MainThread::PostTask(tasks::SourceLocation::Current(), on_quit_);
                  }
                  return true;
                });
  }
}

}  // namespace content
