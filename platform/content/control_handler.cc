/*
 * Runs a LineChannel on a thread of its own and ends it through an eventfd, which Start opens
 * before the thread exists and Stop signals.
 */
#include "platform/content/control_handler.h"

#include <sys/eventfd.h>
#include <unistd.h>

#include "platform/content/line_channel.h"

namespace content {

ControlHandler::ControlHandler(int fd, tasks::RepeatableClosure on_quit)
    : fd_(fd), on_quit_(std::move(on_quit)) {}

ControlHandler::~ControlHandler() { Stop(); }

bool ControlHandler::Start() {
  if (reader_.joinable()) return true;
  stop_fd_ = ::eventfd(0, EFD_CLOEXEC);
  if (stop_fd_ < 0) return false;
  reader_ = std::thread([this] { ReadLines(); });
  return true;
}

void ControlHandler::Stop() {
  if (!reader_.joinable()) return;
  const std::uint64_t one = 1;
  [[maybe_unused]] const ssize_t written = ::write(stop_fd_, &one, sizeof one);
  // Joining comes before the close, so the reader never holds a descriptor number that has been
  // closed.
  reader_.join();
  ::close(stop_fd_);
  stop_fd_ = -1;
}

void ControlHandler::ReadLines() {
  LineChannel channel(fd_, stop_fd_, on_quit_);
  channel.ReadUntilEnd();
}

}  // namespace content
