#include "core/quit_signal_watcher.h"

#include <sys/eventfd.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdint>

#include "platform/tasks/logging/check.h"

namespace host {
namespace {

// Written by the signal handler, read by the watcher.
int g_signal_fd = -1;
// The signal whose quit is pending, 0 when none is.
std::atomic<int> g_pending_signal{0};

// Only lock-free atomics may be used from a signal handler.
static_assert(std::atomic<int>::is_always_lock_free);

void OnQuitSignal(int signal_number) {
  int expected = 0;
  // Just the first signal finds 0 here. A second one exits, with 130 for SIGINT (2) or 143 for
  // SIGTERM (15).
  if (!g_pending_signal.compare_exchange_strong(expected, signal_number)) {
    ::_exit(128 + signal_number);
  }
  // The interrupted code may be about to read errno, which write can change.
  const int saved_errno = errno;
  const std::uint64_t one = 1;
  [[maybe_unused]] const ssize_t written = ::write(g_signal_fd, &one, sizeof one);
  errno = saved_errno;
}

}  // namespace

void QuitSignalWatcher::InstallHandlers() {
  // Returning early also leaves alone a handler that a script has installed since.
  if (g_signal_fd >= 0) return;
  // Opened before the handlers go in, as they write to it. The count keeps a signal that precedes
  // the poll.
  g_signal_fd = ::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
  TASKS_CHECK(g_signal_fd >= 0);
  struct sigaction action {};
  action.sa_handler = &OnQuitSignal;
  action.sa_flags = SA_RESTART;
  sigemptyset(&action.sa_mask);
  sigset_t signals;
  sigemptyset(&signals);
  for (const int signal_number : {SIGINT, SIGTERM}) {
    TASKS_CHECK(::sigaction(signal_number, &action, nullptr) == 0);
    sigaddset(&signals, signal_number);
  }
  // A parent may have left them blocked; one already sent then arrives here.
  ::pthread_sigmask(SIG_UNBLOCK, &signals, nullptr);
}

QuitSignalWatcher::QuitSignalWatcher(uv_loop_t* loop, tasks::RepeatableCallback<bool()> on_signal)
    : on_signal_(std::move(on_signal)), poll_(new uv_poll_t()) {
  InstallHandlers();
  uv_poll_init(loop, poll_, g_signal_fd);
  poll_->data = this;
  uv_poll_start(poll_, UV_READABLE, &QuitSignalWatcher::OnSignalled);
  uv_unref(reinterpret_cast<uv_handle_t*>(poll_));
}

QuitSignalWatcher::~QuitSignalWatcher() {
  // uv_close finishes in a later loop iteration, so the handle is freed in its callback, not here.
  uv_poll_stop(poll_);
  uv_close(reinterpret_cast<uv_handle_t*>(poll_),
           [](uv_handle_t* closed) { delete reinterpret_cast<uv_poll_t*>(closed); });
}

void QuitSignalWatcher::OnSignalled(uv_poll_t* handle, int /*status*/, int /*events*/) {
  std::uint64_t count = 0;
  // Reading resets the count to 0; otherwise the poll would fire again at once.
  if (::read(g_signal_fd, &count, sizeof count) != sizeof count) return;
  if (!static_cast<QuitSignalWatcher*>(handle->data)->on_signal_.Run()) {
    g_pending_signal.store(0);
  }
}

}  // namespace host
