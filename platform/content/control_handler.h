// ControlHandler: the content engine's control channel on standard input. A thread of its
// own reads lines; each line "quit" runs the callback on the main thread. Start and stop it
// on the main thread; Stop (also run by the destructor) joins the reader.
#pragma once

#include <thread>

#include "platform/tasks/repeatable_callback.h"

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
  void ReadLines();

  const int fd_;
  const tasks::RepeatableClosure on_quit_;
  int stop_fd_ = -1;
  std::thread reader_;
};

}  // namespace content
