// ChannelThread: the thread a control handler reads its channel on, with a stop descriptor
// that the thread's waits include, so that Stop ends a wait that would never end by itself.
// Owned by its handler; Start and Stop (also run by the destructor) on the handler's thread.
#pragma once

#include <functional>
#include <thread>

namespace content {

class ChannelThread {
 public:
  ChannelThread() = default;
  ChannelThread(const ChannelThread&) = delete;
  ChannelThread& operator=(const ChannelThread&) = delete;
  ~ChannelThread();

  // Runs `body` with the stop descriptor on a new thread. False, with nothing started, when
  // the descriptor cannot be made.
  [[nodiscard]] bool Start(std::function<void(int stop_fd)> body);
  // Makes the stop descriptor readable, joins the thread and closes the descriptor; nothing
  // when not started.
  void Stop();

  [[nodiscard]] bool running() const { return thread_.joinable(); }

 private:
  int stop_fd_ = -1;
  std::thread thread_;
};

}  // namespace content
