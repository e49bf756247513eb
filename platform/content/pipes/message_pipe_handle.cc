/*
 * Passes each operation on one pipe end to the shared MessagePipe, adding the side number that
 * tells the pipe which end is acting. An empty handle answers by itself: Write gives false, Read
 * and ReadMany report a closed peer, and the other calls do nothing.
 */
#include "platform/content/pipes/message_pipe_handle.h"

#include "platform/content/pipes/message_pipe.h"

namespace content {

MessagePipeHandle::MessagePipeHandle(std::shared_ptr<MessagePipe> pipe, int side)
    : pipe_(std::move(pipe)), side_(side) {}

MessagePipeHandle& MessagePipeHandle::operator=(MessagePipeHandle&& other) noexcept {
  if (this == &other) return *this;
  // Must come before the two assignments below, because Reset closes the old pipe using the side_
  // still stored here.
  Reset();
  pipe_ = std::move(other.pipe_);
  side_ = other.side_;
  return *this;
}

void MessagePipeHandle::Reset() {
  // Moving pipe_ into a local empties the handle before Close runs, so a second Reset does
  // nothing, and the local keeps the pipe alive until Close returns.
  if (std::shared_ptr<MessagePipe> pipe = std::move(pipe_)) pipe->Close(side_);
}

bool MessagePipeHandle::Write(PipeMessage message) const {
  return pipe_ != nullptr && pipe_->Write(side_, std::move(message));
}

MessagePipeHandle::ReadResult MessagePipeHandle::Read(PipeMessage* out) const {
  if (pipe_ == nullptr) return ReadResult::kPeerClosed;
  return pipe_->Read(side_, out);
}

MessagePipeHandle::ReadResult MessagePipeHandle::ReadMany(size_t most,
                                                          std::deque<PipeMessage>* out) const {
  if (pipe_ == nullptr) return ReadResult::kPeerClosed;
  return pipe_->ReadMany(side_, most, out);
}

void MessagePipeHandle::Unread(std::deque<PipeMessage>* messages) const {
  if (pipe_ != nullptr) pipe_->Unread(side_, messages);
}

void MessagePipeHandle::Watch(std::shared_ptr<tasks::TaskPoster> poster,
                              tasks::RepeatableClosure notify) const {
  if (pipe_ != nullptr) pipe_->Watch(side_, std::move(poster), std::move(notify));
}

void MessagePipeHandle::CancelWatch() const {
  if (pipe_ != nullptr) pipe_->CancelWatch(side_);
}

bool MessagePipeHandle::IsPeerOf(const MessagePipeHandle& other) const {
  return pipe_ != nullptr && pipe_ == other.pipe_ && side_ != other.side_;
}

}  // namespace content
