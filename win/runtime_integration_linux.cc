#include "win/runtime_integration_linux.h"

#include <poll.h>
#include <sys/epoll.h>
#include <sys/eventfd.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>

#include "platform/tasks/check.h"

namespace host {

RuntimeIntegrationLinux::RuntimeIntegrationLinux(uv_loop_t* loop,
                                                 std::vector<std::string> runtime_arguments)
    : RuntimeIntegration(loop, std::move(runtime_arguments)),
      epoll_fd_(epoll_create1(EPOLL_CLOEXEC)),
      wakeup_fd_(eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK)) {
  TASKS_CHECK(epoll_fd_ >= 0 && wakeup_fd_ >= 0);
  for (const int fd : {uv_backend_fd(loop), wakeup_fd_}) {
    epoll_event event{};
    event.events = EPOLLIN;
    event.data.fd = fd;
    TASKS_CHECK(epoll_ctl(epoll_fd_, EPOLL_CTL_ADD, fd, &event) == 0);
  }
}

RuntimeIntegrationLinux::~RuntimeIntegrationLinux() {
  StopEventLoopThread();
  close(wakeup_fd_);
  close(epoll_fd_);
}

void RuntimeIntegrationLinux::PollEvents(int timeout_ms) {
  epoll_event event;
  int result;
  do {
    result = epoll_wait(epoll_fd_, &event, 1, timeout_ms);
  } while (result == -1 && errno == EINTR);
  std::uint64_t wakeups;
  [[maybe_unused]] const ssize_t drained = read(wakeup_fd_, &wakeups, sizeof wakeups);
}

void RuntimeIntegrationLinux::WakeUpEmbedThread() {
  const std::uint64_t one = 1;
  [[maybe_unused]] const ssize_t written = write(wakeup_fd_, &one, sizeof one);
}

bool RuntimeIntegrationLinux::EventsReady() {
  // An epoll descriptor reads as ready while any descriptor in its set is.
  pollfd backend{uv_backend_fd(event_loop()), POLLIN, 0};
  return poll(&backend, 1, 0) > 0;
}

std::unique_ptr<RuntimeIntegration> CreateRuntimeIntegration(
    RuntimeIntegration::Kind /*kind*/, std::vector<std::string> runtime_arguments) {
  return std::make_unique<RuntimeIntegrationLinux>(uv_default_loop(), std::move(runtime_arguments));
}

}  // namespace host
