// EventLoopKeepAlive: a hold on the event loop of a runtime environment, so that the
// application does not end while something of the host still expects script work (a started
// message port). All holds on one loop share one referenced handle, closed when the environment
// is cleaned up; holds that outlive it keep nothing. A member of the holder; the loop's thread.
#pragma once

#include <v8.h>

#include <memory>

namespace host {

class EventLoopKeepAlive {
 public:
  EventLoopKeepAlive() = default;
  EventLoopKeepAlive(const EventLoopKeepAlive&) = delete;
  EventLoopKeepAlive& operator=(const EventLoopKeepAlive&) = delete;
  ~EventLoopKeepAlive() { Release(); }

  // Holds the loop of the isolate's current runtime environment; nothing without one, or when
  // this already holds.
  void Acquire(v8::Isolate* isolate);
  void Release();
  [[nodiscard]] bool holds() const { return loop_ != nullptr; }

  struct LoopState;

 private:
  std::shared_ptr<LoopState> loop_;
};

}  // namespace host
