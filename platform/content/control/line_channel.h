// LineChannel: the reading half shared by the control handlers: waits on one descriptor and
// on a stop descriptor, splits what arrives into lines and runs a callback with each "quit"
// line on the main thread. Not thread-safe; each handler's thread owns one.
#pragma once

#include "platform/content/control/control_lines.h"
#include "platform/tasks/callbacks/repeatable_callback.h"

namespace content {

class LineChannel {
 public:
  LineChannel(int fd, int stop_fd, tasks::RepeatableClosure on_quit);

  // Reads until end of input, a read error or the stop descriptor becomes readable. True
  // only when stopped.
  bool ReadUntilEnd();

 private:
  const int fd_;
  const int stop_fd_;
  const tasks::RepeatableClosure on_quit_;
  ControlLines lines_;
};

}  // namespace content
