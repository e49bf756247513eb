#include "win/runtime_integration_linux.h"

#include <sys/epoll.h>
#include <sys/eventfd.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>

#include "platform/tasks/logging/check.h"

namespace host {

namespace {

// The epoll data of the two descriptors in the thread's set.
constexpr std::uint64_t kBackend = 1;
constexpr std::uint64_t kWakeUp = 2;

}  // namespace

RuntimeIntegrationLinux::RuntimeIntegrationLinux(uv_loop_t* loop,
                                                 std::vector<std::string> runtime_arguments)
    : RuntimeIntegration(loop, std::move(runtime_arguments)),
      epoll_fd_(epoll_create1(EPOLL_CLOEXEC)),
      wakeup_fd_(eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK)) {
  TASKS_CHECK(epoll_fd_ >= 0 && wakeup_fd_ >= 0);
  epoll_event wakeup{};
  wakeup.events = EPOLLIN;
  wakeup.data.u64 = kWakeUp;
  TASKS_CHECK(epoll_ctl(epoll_fd_, EPOLL_CTL_ADD, wakeup_fd_, &wakeup) == 0);
  // Disarmed until the main thread hands the loop over.
  epoll_event backend{};
  backend.events = EPOLLONESHOT;
  backend.data.u64 = kBackend;
  TASKS_CHECK(epoll_ctl(epoll_fd_, EPOLL_CTL_ADD, uv_backend_fd(loop), &backend) == 0);
}

RuntimeIntegrationLinux::~RuntimeIntegrationLinux() {
  // The thread waits on and reads these descriptors, so it stops before they close.
  StopEventLoopThread();
  close(wakeup_fd_);
  close(epoll_fd_);
}

void RuntimeIntegrationLinux::ArmEventWatch() {
  epoll_event backend{};
  // One-shot delivery disables the entry after a report, so each further backend event needs
  // another call.
  backend.events = EPOLLIN | EPOLLONESHOT;
  backend.data.u64 = kBackend;
  TASKS_CHECK(epoll_ctl(epoll_fd_, EPOLL_CTL_MOD, uv_backend_fd(event_loop()), &backend) == 0);
}

void RuntimeIntegrationLinux::DisarmEventWatch() {
  epoll_event backend{};
  backend.events = EPOLLONESHOT;
  backend.data.u64 = kBackend;
  TASKS_CHECK(epoll_ctl(epoll_fd_, EPOLL_CTL_MOD, uv_backend_fd(event_loop()), &backend) == 0);
}

bool RuntimeIntegrationLinux::PollEvents() {
  epoll_event events[2];
  int count;
  do {
    count = epoll_wait(epoll_fd_, events, 2, -1);
  } while (count == -1 && errno == EINTR);
  // Stays false for a wake-up alone or a failed wait (count -1 skips the loop); true if both
  // descriptors are ready together.
  bool backend_ready = false;
  for (int i = 0; i < count; ++i) {
    // epoll_event is packed: copy the field out before use.
    const std::uint64_t which = events[i].data.u64;
    if (which == kBackend) {
      backend_ready = true;
    } else {
      std::uint64_t wakeups;
      // Reading resets the counter, so three writes of 1 come back as a single 3. Left unread, the
      // level-triggered descriptor would end every later wait at once.
      [[maybe_unused]] const ssize_t drained = read(wakeup_fd_, &wakeups, sizeof wakeups);
    }
  }
  return backend_ready;
}

void RuntimeIntegrationLinux::WakeUpEmbedThread() {
  const std::uint64_t one = 1;
  [[maybe_unused]] const ssize_t written = write(wakeup_fd_, &one, sizeof one);
}

std::unique_ptr<RuntimeIntegration> CreateRuntimeIntegration(
    RuntimeIntegration::Kind /*kind*/, std::vector<std::string> runtime_arguments) {
  return std::make_unique<RuntimeIntegrationLinux>(uv_default_loop(), std::move(runtime_arguments));
}

}  // namespace host
