// WaitDelegate: a wait that stands in for a MessageLoop's own when the loop would block, so that
// an event library that waits on its own descriptors wakes the thread with one system call for
// its events and the loop's alike. The delegate covers the loop's descriptors in its own set: it
// is told of each (the wake-up descriptor and every watch that waits for something) and of
// every change to them, and reports what it finds ready with MessageLoop::RunReadyWatch; one it
// cannot cover, the pump's descriptor covers instead. Called on the loop's thread only, also
// from a nested WaitForWork, where the delegate may decline.
#pragma once

#include <cstdint>

#include "platform/tasks/loop/descriptor_readiness.h"
#include "platform/tasks/loop/pending_task.h"

namespace tasks {

class WaitDelegate {
 public:
  // The id under which the delegate is told of the loop's wake-up descriptor.
  static constexpr std::uint64_t kWakeUpId = 0;

  enum class Result {
    kDeclined,         // The loop waits itself.
    kWaited,           // Until its own events, handled, or `until`; the pump had nothing.
    kWaitedPumpReady,  // Likewise, and the pump's descriptor is readable.
  };

  // Waits until `until`, until a descriptor of the loop is ready or until the delegate's own
  // events came and were handled. The call is no task: the loop's task observers do not see
  // it, and the delegate's event handlers do what must follow them themselves.
  virtual Result WaitFor(TaskClock::time_point until) = 0;

  // Watch `id` on `descriptor` waits for `readiness` from now on; kNone: the delegate lets go
  // of the descriptor before this returns, as its owner may close it next.
  virtual void WatchedDescriptorChanged(std::uint64_t id, int descriptor,
                                        DescriptorReadiness readiness) = 0;

 protected:
  ~WaitDelegate() = default;
};

}  // namespace tasks
