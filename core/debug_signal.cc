#include "core/debug_signal.h"

#include <csignal>

#include "platform/tasks/logging/check.h"

namespace host {

void IgnoreDebugSignal() {
  // A handler rather than SIG_IGN, so that programs the application starts get the default back.
  struct sigaction action {};
  action.sa_handler = [](int) {};
  action.sa_flags = SA_RESTART;
  sigemptyset(&action.sa_mask);
  TASKS_CHECK(::sigaction(SIGUSR1, &action, nullptr) == 0);
  sigset_t signals;
  sigemptyset(&signals);
  sigaddset(&signals, SIGUSR1);
  ::pthread_sigmask(SIG_UNBLOCK, &signals, nullptr);
}

}  // namespace host
