/*
 * Moves messages from the pipe to the receiver in bounded batches. The pipe watch and ScheduleRead
 * both lead to ReadMessages, which calls HandOver itself or passes this connector to the receiver
 * as a Batch. Both bind a weak pointer, so a task still waiting when the connector is destroyed
 * does nothing.
 */
#include "platform/content/interfaces/connector.h"

#include <utility>

#include "platform/tasks/callbacks/bind.h"
#include "platform/tasks/logging/check.h"
#include "platform/tasks/logging/source_location.h"

namespace content {

Connector::Connector(MessagePipeHandle handle, SendPolicy,
                     std::shared_ptr<tasks::TaskPoster> poster, const char* name)
    : handle_(std::move(handle)), poster_(std::move(poster)), name_(name) {
  TASKS_CHECK(poster_ != nullptr);
  handle_.Watch(poster_,
                tasks::BindRepeatable(&Connector::ReadMessages, weak_factory_.GetWeakPointer()));
}

Connector::~Connector() { handle_.CancelWatch(); }

void Connector::ResumeIncomingMethodCallProcessing() {
  if (!paused_) return;
  paused_ = false;
  ScheduleRead();
}

bool Connector::Accept(PipeMessage* message) { return handle_.Write(std::move(*message)); }

MessagePipeHandle Connector::PassMessagePipe() {
  // A receiver may call this from inside HandOver with part of a batch still in incoming_. The
  // rest goes back before the end leaves, and HandOver then stops at its validity check.
  handle_.Unread(&incoming_);
  handle_.CancelWatch();
  return std::move(handle_);
}

void Connector::ScheduleRead() {
  poster_->PostTask(tasks::SourceLocation::Current(),
                    tasks::BindRunOnce(&Connector::ReadMessages, weak_factory_.GetWeakPointer()));
}

void Connector::ReadMessages() {
  if (receiver_ == nullptr) {
    HandOver();
  } else {
    receiver_->AcceptBatch(*this);  // may destroy this
  }
}

void Connector::HandOver() {
  // The receiver may destroy the connector during Accept, so this local is tested before the loop
  // touches a member again.
  const tasks::WeakPointer<Connector> alive = weak_factory_.GetWeakPointer();
  for (int handed = 0; handed < kMessagesPerTask; ++handed) {
    if (!handle_.is_valid()) return;
    if (paused_) {
      // What this task took and did not hand over waits in the pipe again.
      handle_.Unread(&incoming_);
      return;
    }
    if (incoming_.empty()) {
      // The read asks only for what is left of the task's budget: after 3 handed messages it asks
      // for at most 997, so the loop cannot end with messages left in incoming_.
      switch (handle_.ReadMany(static_cast<size_t>(kMessagesPerTask - handed), &incoming_)) {
        case MessagePipeHandle::ReadResult::kEmpty:
          return;
        case MessagePipeHandle::ReadResult::kPeerClosed:
          if (error_handler_) std::move(error_handler_).Run();  // may destroy this
          return;
        case MessagePipeHandle::ReadResult::kMessage:
          break;
      }
    }
    PipeMessage message = std::move(incoming_.front());
    incoming_.pop_front();
    // A message the receiver refuses is dropped; the next one is still handed over.
    if (receiver_ != nullptr) static_cast<void>(receiver_->Accept(&message));
    if (!alive) return;
  }
  ScheduleRead();
}

}  // namespace content
