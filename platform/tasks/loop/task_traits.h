// TaskTraits: how the thread pool runs a task. A task that may block (file access, waiting)
// must say so; the others run with blocking disallowed (see AssertBlockingAllowed).
#pragma once

namespace tasks {

enum class Blocking { kNotAllowed, kAllowed };

struct TaskTraits {
  Blocking blocking = Blocking::kNotAllowed;
};

}  // namespace tasks
