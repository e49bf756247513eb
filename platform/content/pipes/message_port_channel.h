// MessagePortChannel: a shareable reference to one message-port descriptor, the form in which
// ports travel inside messages. Copies share the descriptor; whoever releases it first gets it
// and later releases get an empty descriptor. Copies may be made and dropped on any thread.
#pragma once

#include <memory>
#include <mutex>
#include <utility>

#include "platform/content/pipes/message_port_descriptor.h"

namespace content {

class MessagePortChannel {
 public:
  MessagePortChannel() = default;
  explicit MessagePortChannel(MessagePortDescriptor descriptor)
      : state_(std::make_shared<State>(std::move(descriptor))) {}

  [[nodiscard]] MessagePortDescriptor ReleaseHandle() const {
    if (!state_) return {};
    const std::lock_guard<std::mutex> hold(state_->lock);
    return std::move(state_->descriptor);
  }

 private:
  struct State {
    explicit State(MessagePortDescriptor d) : descriptor(std::move(d)) {}
    std::mutex lock;
    MessagePortDescriptor descriptor;  // Guarded by lock.
  };

  std::shared_ptr<State> state_;
};

}  // namespace content
