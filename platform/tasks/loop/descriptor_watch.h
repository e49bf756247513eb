// DescriptorWatch: the handle of one descriptor watch on a MessageLoop, made by
// MessageLoop::WatchDescriptor. While it is active, the loop's wait covers the descriptor and
// runs the watch's callback on the loop's thread, as a task of its own (task observers see it),
// whenever the descriptor is ready (level-triggered: again after each wait while it stays
// ready) or its deadline has passed. Destroying the handle or calling Stop ends the watch at
// once, also from inside its own callback or before-wait hook; a handle that outlives its loop
// is inert. The handle does not own the descriptor: the owner closes it, preferably after the
// watch is stopped (a wait delegate that watches it too lets go of it only then). A watch whose
// descriptor was closed, and whose number now belongs to another watched descriptor, never runs
// again. Move-only; loop thread only.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>

#include "platform/tasks/callbacks/repeatable_callback.h"
#include "platform/tasks/loop/descriptor_readiness.h"
#include "platform/tasks/loop/pending_task.h"

namespace tasks {

class MessagePump;

class DescriptorWatch {
 public:
  // The callback learns what the descriptor is ready for (an error or hang-up counts as every
  // readiness waited for), or kNone when it runs because its deadline has passed.
  using Callback = RepeatableCallback<void(DescriptorReadiness)>;

  // An inactive handle.
  DescriptorWatch() = default;
  DescriptorWatch(DescriptorWatch&& other) noexcept;
  DescriptorWatch& operator=(DescriptorWatch&& other) noexcept;
  ~DescriptorWatch();

  // False once stopped, moved from, refused, stale or its loop is gone.
  [[nodiscard]] bool IsActive() const;
  void Stop();

  // What the loop waits for from now on; kNone pauses the watch (its deadline still holds).
  // False when the descriptor can no longer be watched: the watch is then stopped.
  bool SetReadiness(DescriptorReadiness readiness);
  // The callback runs once with kNone when `deadline` has passed without the watch being
  // stopped or given another deadline; std::nullopt clears it.
  void SetDeadline(std::optional<TaskClock::time_point> deadline);
  // Runs before every wait of the loop, also before the short polls between task runs, while
  // the watch is active: the place to flush buffered output and to take events that a library
  // read ahead. Not a task: to run script, post a task from it.
  void SetBeforeWait(RepeatableClosure hook);

 private:
  friend class MessageLoop;
  DescriptorWatch(std::weak_ptr<MessagePump> pump, std::uint64_t id);

  std::weak_ptr<MessagePump> pump_;
  std::uint64_t id_ = 0;
};

}  // namespace tasks
