// TransferableMessage: one posted message of a message port before it goes onto the pipe and
// after it came off: the encoded value, the contents of the shared array buffers the value
// refers to (opaque shared regions) and the channels of the ports it carries. A move-only value
// of one send or one receipt.
#pragma once

#include <memory>
#include <vector>

#include "platform/content/pipes/message_bytes.h"
#include "platform/content/pipes/message_port_channel.h"
#include "platform/content/pipes/pipe_message.h"

namespace content {

struct TransferableMessage {
  TransferableMessage() = default;
  TransferableMessage(TransferableMessage&&) noexcept = default;
  TransferableMessage& operator=(TransferableMessage&&) noexcept = default;

  // The pipe message that carries this one; the ports' ends travel as its handles.
  [[nodiscard]] static PipeMessage ToPipeMessage(TransferableMessage message);
  // False, `out` untouched, when the pipe message does not hold a well-formed message.
  [[nodiscard]] static bool FromPipeMessage(PipeMessage* message, TransferableMessage* out);

  MessageBytes encoded_message;
  std::vector<std::shared_ptr<void>> array_buffer_contents;
  std::vector<MessagePortChannel> ports;
};

}  // namespace content
