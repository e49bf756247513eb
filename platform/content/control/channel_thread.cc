/*
 * Runs one body on a thread of its own and ends it through an eventfd, which the body has to
 * include in its waits.
 */
#include "platform/content/control/channel_thread.h"

#include <sys/eventfd.h>
#include <unistd.h>

#include <cstdint>

#include "platform/crash/scoped_signal_stack.h"

namespace content {

ChannelThread::~ChannelThread() { Stop(); }

bool ChannelThread::Start(std::function<void(int stop_fd)> body) {
  if (running()) return true;
  stop_fd_ = ::eventfd(0, EFD_CLOEXEC);
  if (stop_fd_ < 0) return false;
  thread_ = std::thread([body = std::move(body), stop_fd = stop_fd_] {
    const crash::ScopedSignalStack signal_stack;
    body(stop_fd);
  });
  return true;
}

void ChannelThread::Stop() {
  if (!running()) return;
  const std::uint64_t one = 1;
  [[maybe_unused]] const ssize_t written = ::write(stop_fd_, &one, sizeof one);
  // Joined before the close, so the body never waits on a descriptor number already closed or
  // reused.
  thread_.join();
  ::close(stop_fd_);
  stop_fd_ = -1;
}

}  // namespace content
