// MessagePortDescriptor: the record that owns one message-pipe end on behalf of a message
// port, or nothing. A port lends the end to its connector while it is entangled and takes it
// back when it disentangles. Move-only; destroying it closes the end it holds. One sequence.
#pragma once

#include <utility>

#include "platform/content/pipes/message_pipe_handle.h"

namespace content {

class MessagePortDescriptor {
 public:
  MessagePortDescriptor() = default;
  explicit MessagePortDescriptor(MessagePipeHandle handle) : handle_(std::move(handle)) {}
  MessagePortDescriptor(MessagePortDescriptor&&) noexcept = default;
  MessagePortDescriptor& operator=(MessagePortDescriptor&&) noexcept = default;
  ~MessagePortDescriptor() = default;

  [[nodiscard]] bool IsValid() const { return handle_.is_valid(); }
  // The end, for a connector; the descriptor holds nothing until it is given back.
  [[nodiscard]] MessagePipeHandle TakeHandleToEntangle() { return std::move(handle_); }
  void GiveDisentangledHandle(MessagePipeHandle handle) { handle_ = std::move(handle); }
  void Reset() { handle_.Reset(); }

 private:
  MessagePipeHandle handle_;
};

}  // namespace content
