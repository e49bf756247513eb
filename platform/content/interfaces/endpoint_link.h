// EndpointLink: the shared state of one connection between a caller end, which sends calls,
// and a binding end, which runs them on an implementation. Each end is pending until it is
// bound on a sequence (the sequence's TaskPoster then receives its tasks) and closed for good
// once reset or destroyed. Calls sent before the binding end is bound wait and are delivered
// in order when it binds; calls to a closed binding end are dropped. Closing one end posts the
// other end's disconnect handler to its sequence, after every call sent before the close.
// Shared (std::shared_ptr) by the two ends; any thread.
#pragma once

#include <memory>
#include <mutex>
#include <utility>
#include <vector>

#include "platform/tasks/callbacks/run_once_callback.h"
#include "platform/tasks/logging/source_location.h"
#include "platform/tasks/loop/task_poster.h"

namespace content {

class EndpointLink : public std::enable_shared_from_this<EndpointLink> {
 public:
  enum class Side { kCaller = 0, kBinding = 1 };
  // A call runs with the implementation bound to the binding end.
  using Call = tasks::RunOnceCallback<void(void*)>;

  [[nodiscard]] static std::shared_ptr<EndpointLink> Create();

  EndpointLink() = default;
  EndpointLink(const EndpointLink&) = delete;
  EndpointLink& operator=(const EndpointLink&) = delete;
  ~EndpointLink();

  // Binds `side` on the sequence of `poster`; `implementation` is used by the binding side
  // only. A side binds once.
  void Bind(Side side, void* implementation, std::shared_ptr<tasks::TaskPoster> poster);
  // Bound sides only; the handler runs at most once, on the side's sequence.
  void SetDisconnectHandler(Side side, tasks::RunOnceClosure handler);
  void Close(Side side);
  // From the caller side.
  void SendCall(const tasks::SourceLocation& from, Call call);

 private:
  enum class State { kPending, kBound, kClosed };
  struct SideState {
    State state = State::kPending;
    std::shared_ptr<tasks::TaskPoster> poster;
    tasks::RunOnceClosure disconnect_handler;
  };
  struct QueuedCall {
    tasks::SourceLocation from;
    Call call;
  };

  static constexpr int Index(Side side) { return static_cast<int>(side); }
  static constexpr Side Peer(Side side) {
    return side == Side::kCaller ? Side::kBinding : Side::kCaller;
  }

  // mutex_ held.
  void PostCallLocked(const tasks::SourceLocation& from, Call call);
  void PostDisconnectLocked(Side side);
  void RunCall(Call call);
  void RunDisconnectHandler(Side side);

  std::mutex mutex_;
  SideState sides_[2];              // Guarded by mutex_.
  void* implementation_ = nullptr;  // Guarded by mutex_; set while the binding side is bound.
  std::vector<QueuedCall> queued_;  // Guarded by mutex_: calls sent before the binding bound.
};

}  // namespace content
