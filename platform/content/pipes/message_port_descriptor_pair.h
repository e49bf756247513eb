// MessagePortDescriptorPair: two descriptors that own the two ends of one new message pipe.
// A plain value; take the descriptors out to hand them to two ports.
#pragma once

#include <utility>

#include "platform/content/pipes/message_pipe.h"
#include "platform/content/pipes/message_port_descriptor.h"

namespace content {

class MessagePortDescriptorPair {
 public:
  MessagePortDescriptorPair() {
    auto [first, second] = MessagePipe::Create();
    first_ = MessagePortDescriptor(std::move(first));
    second_ = MessagePortDescriptor(std::move(second));
  }

  [[nodiscard]] MessagePortDescriptor TakePort0() { return std::move(first_); }
  [[nodiscard]] MessagePortDescriptor TakePort1() { return std::move(second_); }

 private:
  MessagePortDescriptor first_;
  MessagePortDescriptor second_;
};

}  // namespace content
