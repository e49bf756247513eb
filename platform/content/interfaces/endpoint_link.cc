/*
 * Turns calls and disconnect notices into tasks for the sequence of the end they concern. mutex_
 * guards every state change and is held while posting, so the order of tasks follows the order of
 * changes, while implementations and handlers run with it released. Posted tasks share ownership
 * of the link, which therefore lives until they are gone, even after both ends let go.
 */
#include "platform/content/interfaces/endpoint_link.h"

#include "platform/tasks/callbacks/bind.h"
#include "platform/tasks/logging/check.h"

namespace content {

std::shared_ptr<EndpointLink> EndpointLink::Create() { return std::make_shared<EndpointLink>(); }

EndpointLink::~EndpointLink() = default;

void EndpointLink::Bind(Side side, void* implementation,
                        std::shared_ptr<tasks::TaskPoster> poster) {
  TASKS_CHECK(poster);
  std::vector<QueuedCall> queued;
  {
    const std::lock_guard lock(mutex_);
    SideState& state = sides_[Index(side)];
    // Fails for a second bind and also for binding a side that was already closed.
    TASKS_CHECK(state.state == State::kPending);
    state.state = State::kBound;
    // PostCallLocked reads this poster, so it is set before the waiting calls are posted below.
    state.poster = std::move(poster);
    if (side == Side::kBinding) {
      implementation_ = implementation;
      // Posting under the lock keeps the waiting calls ahead of any sent from now on.
      queued.swap(queued_);
      for (QueuedCall& call : queued) PostCallLocked(call.from, std::move(call.call));
    }
  }
}

void EndpointLink::SetDisconnectHandler(Side side, tasks::RunOnceClosure handler) {
  // Declared before the lock, so the old handler is destroyed after the unlock; its bound
  // arguments could otherwise reenter this link and block on mutex_.
  tasks::RunOnceClosure replaced;
  const std::lock_guard lock(mutex_);
  SideState& state = sides_[Index(side)];
  TASKS_CHECK(state.state == State::kBound);
  replaced = std::exchange(state.disconnect_handler, std::move(handler));
  // When the peer closed earlier, Close found no handler here and posted nothing, so the notice is
  // posted now.
  if (sides_[Index(Peer(side))].state == State::kClosed) PostDisconnectLocked(side);
}

void EndpointLink::Close(Side side) {
  std::vector<QueuedCall> dropped;
  tasks::RunOnceClosure handler;
  {
    const std::lock_guard lock(mutex_);
    SideState& state = sides_[Index(side)];
    // Makes a repeated close harmless and keeps the peer from being notified again.
    if (state.state == State::kClosed) return;
    state.state = State::kClosed;
    handler = std::move(state.disconnect_handler);
    if (side == Side::kBinding) {
      implementation_ = nullptr;
      dropped.swap(queued_);
    }
    PostDisconnectLocked(Peer(side));
  }
  // Dropped calls and the handler are destroyed outside the lock: their bound arguments may
  // be endpoints of other links.
}

void EndpointLink::SendCall(const tasks::SourceLocation& from, Call call) {
  // Outlives the lock for the same reason as in Close: a refused call may own endpoints.
  Call dropped;
  const std::lock_guard lock(mutex_);
  switch (sides_[Index(Side::kBinding)].state) {
    case State::kPending:
      queued_.push_back({from, std::move(call)});
      break;
    case State::kBound:
      PostCallLocked(from, std::move(call));
      break;
    case State::kClosed:
      dropped = std::move(call);
      break;
  }
}

void EndpointLink::PostCallLocked(const tasks::SourceLocation& from, Call call) {
  sides_[Index(Side::kBinding)].poster->PostTask(
      from, tasks::BindRunOnce(&EndpointLink::RunCall, shared_from_this(), std::move(call)));
}

void EndpointLink::PostDisconnectLocked(Side side) {
  const SideState& state = sides_[Index(side)];
  // A pending side, or one without a handler, gets no task; SetDisconnectHandler makes up for it
  // later.
  if (state.state != State::kBound || !state.disconnect_handler) return;
  state.poster->PostTask(
      tasks::SourceLocation::Current(),
      tasks::BindRunOnce(&EndpointLink::RunDisconnectHandler, shared_from_this(), side));
}

void EndpointLink::RunCall(Call call) {
  void* implementation = nullptr;
  {
    const std::lock_guard lock(mutex_);
    // Null once the binding end has closed, so calls posted before the close but not yet run are
    // dropped too.
    implementation = implementation_;
  }
  // Only this sequence unbinds the implementation, so it stays valid for the call.
  if (implementation != nullptr) std::move(call).Run(implementation);
}

void EndpointLink::RunDisconnectHandler(Side side) {
  tasks::RunOnceClosure handler;
  {
    const std::lock_guard lock(mutex_);
    SideState& state = sides_[Index(side)];
    if (state.state != State::kBound) return;
    // Taking the handler out leaves it empty, so if two notices were posted, after a handler was
    // replaced for instance, the second one does nothing.
    handler = std::move(state.disconnect_handler);
  }
  if (handler) std::move(handler).Run();
}

}  // namespace content
