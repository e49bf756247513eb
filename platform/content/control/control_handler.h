// ControlHandler: the content engine's control channel on standard input. A thread of its
// own reads lines; each line "quit" runs the callback on the main thread. Start and stop it
// on the main thread; Stop (also run by the destructor) joins the reader.
#pragma once

#include "platform/content/control/channel_thread.h"
#include "platform/tasks/callbacks/repeatable_callback.h"

namespace content {

class ControlHandler {
 public:
  ControlHandler(int fd, tasks::RepeatableClosure on_quit);
  ControlHandler(const ControlHandler&) = delete;
  ControlHandler& operator=(const ControlHandler&) = delete;
  ~ControlHandler();

  // False when the reader could not start (the handler then does nothing).
  [[nodiscard]] bool Start();
  void Stop();

 private:
  const int fd_;
  const tasks::RepeatableClosure on_quit_;
  ChannelThread reader_;
};

}  // namespace content
