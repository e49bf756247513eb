// MessagePipeHandle: owns one end of a message pipe (see MessagePipe). Move-only; destroying
// or resetting it closes the end, which its peer observes once it has read what was queued for
// it. A handle may travel inside a message written to another pipe: the end, with every
// message queued for it, moves with the handle. Any thread, one user at a time.
#pragma once

#include <cstddef>
#include <deque>
#include <memory>
#include <utility>

#include "platform/tasks/callbacks/repeatable_callback.h"
#include "platform/tasks/loop/task_poster.h"

namespace content {

class MessagePipe;
struct PipeMessage;

class MessagePipeHandle {
 public:
  enum class ReadResult { kMessage, kEmpty, kPeerClosed };

  MessagePipeHandle() = default;
  MessagePipeHandle(std::shared_ptr<MessagePipe> pipe, int side);
  MessagePipeHandle(MessagePipeHandle&& other) noexcept
      : pipe_(std::move(other.pipe_)), side_(other.side_) {}
  MessagePipeHandle& operator=(MessagePipeHandle&& other) noexcept;
  ~MessagePipeHandle() { Reset(); }

  [[nodiscard]] bool is_valid() const { return pipe_ != nullptr; }
  explicit operator bool() const { return is_valid(); }
  void Reset();

  // Queues the message for the peer; false (the message is dropped) once the peer has closed.
  bool Write(PipeMessage message) const;
  // The oldest message queued for this end; kPeerClosed only when none is left.
  [[nodiscard]] ReadResult Read(PipeMessage* out) const;
  // As Read, for up to `most` (at least one) of the oldest messages at once, appended to `out`
  // in order: one lock for a whole batch.
  [[nodiscard]] ReadResult ReadMany(size_t most, std::deque<PipeMessage>* out) const;
  // Puts messages taken by ReadMany and not handled back in front of the queue, in order, as if
  // they had never been read; `messages` is left empty.
  void Unread(std::deque<PipeMessage>* messages) const;
  // Posts `notify` to `poster` when a message arrives or the peer closes, and at once when
  // either already happened; then again only after a Read that found the queue empty (or
  // closed). One watch per end; replaces an earlier one.
  void Watch(std::shared_ptr<tasks::TaskPoster> poster, tasks::RepeatableClosure notify) const;
  void CancelWatch() const;
  // True when `other` is the other end of this handle's pipe.
  [[nodiscard]] bool IsPeerOf(const MessagePipeHandle& other) const;

 private:
  std::shared_ptr<MessagePipe> pipe_;
  int side_ = 0;
};

}  // namespace content
