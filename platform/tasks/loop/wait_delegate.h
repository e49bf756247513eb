// WaitDelegate: a wait that stands in for a MessageLoop's own when the loop would block, so that
// an event library that waits on its own descriptors (with the loop's pump descriptor among
// them) wakes the thread with one system call for its events. Called on the loop's thread only,
// also from a nested WaitForWork, where the delegate may decline.
#pragma once

#include "platform/tasks/loop/pending_task.h"

namespace tasks {

class WaitDelegate {
 public:
  enum class Result {
    kDeclined,         // The loop waits itself.
    kWaited,           // Until its own events, handled, or `until`; the pump had nothing.
    kWaitedPumpReady,  // Likewise, and the pump's descriptor is readable.
  };

  // Waits until `until`, until the pump's descriptor is readable or until the delegate's own
  // events came and were handled. The call is no task: the loop's task observers do not see
  // it, and the delegate's event handlers do what must follow them themselves.
  virtual Result WaitFor(TaskClock::time_point until) = 0;

 protected:
  ~WaitDelegate() = default;
};

}  // namespace tasks
