// RuntimeIntegrationLinux: the runtime integration of the main process on Linux. Its
// event-loop thread waits in an epoll set of its own on the loop's backend descriptor (an
// epoll descriptor, registered one-shot so that the main thread arms it without waking the
// thread) and on a wake-up descriptor. Main thread, except PollEvents (event-loop thread).
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/runtime_integration.h"

namespace host {

class RuntimeIntegrationLinux final : public RuntimeIntegration {
 public:
  RuntimeIntegrationLinux(uv_loop_t* loop, std::vector<std::string> runtime_arguments);
  ~RuntimeIntegrationLinux() override;

 protected:
  void ArmEventWatch() override;
  void DisarmEventWatch() override;
  [[nodiscard]] bool PollEvents() override;
  void WakeUpEmbedThread() override;

 private:
  const int epoll_fd_;
  // Written to wake the wait; its readiness never reaches the runtime's own loop.
  const int wakeup_fd_;
};

// The integration for `kind`, on the process's default event loop.
[[nodiscard]] std::unique_ptr<RuntimeIntegration> CreateRuntimeIntegration(
    RuntimeIntegration::Kind kind, std::vector<std::string> runtime_arguments);

}  // namespace host
