// RenderProcess: a process of the content engine that shows pages of one browsing context.
// Its identifier is the engine's number for it; its handle is the system's process, null
// while it has not started. UI thread only.
#pragma once

#include <sys/types.h>

#include <cstdint>

namespace content {

class BrowsingContext;

// A system process handle: the process id, 0 for none.
using ProcessHandle = pid_t;
inline constexpr ProcessHandle kNullProcessHandle = 0;

// The id of the process a handle names; 0 for the null handle.
[[nodiscard]] inline int32_t GetProcessIdOfHandle(ProcessHandle handle) {
  return static_cast<int32_t>(handle);
}

class RenderProcess {
 public:
  RenderProcess(int32_t id, BrowsingContext* context) : id_(id), context_(context) {}
  RenderProcess(const RenderProcess&) = delete;
  RenderProcess& operator=(const RenderProcess&) = delete;

  [[nodiscard]] int32_t id() const { return id_; }
  [[nodiscard]] BrowsingContext* browsing_context() const { return context_; }
  [[nodiscard]] ProcessHandle handle() const { return handle_; }
  // Started and not gone since.
  [[nodiscard]] bool IsInitializedAndNotDead() const { return handle_ != kNullProcessHandle; }
  void set_handle(ProcessHandle handle) { handle_ = handle; }

 private:
  const int32_t id_;
  BrowsingContext* const context_;
  ProcessHandle handle_ = kNullProcessHandle;
};

}  // namespace content
