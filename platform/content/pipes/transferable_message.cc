/*
 * Converts between a message and its pipe form by moving the payload and shared regions across and
 * turning each port into one pipe handle, in the same order, so the ports are rebuilt by position.
 */
#include "platform/content/pipes/transferable_message.h"

#include <utility>

namespace content {

PipeMessage TransferableMessage::ToPipeMessage(TransferableMessage message) {
  PipeMessage pipe_message;
  pipe_message.payload = std::move(message.encoded_message);
  pipe_message.shared_regions = std::move(message.array_buffer_contents);
  pipe_message.handles.reserve(message.ports.size());
  for (const MessagePortChannel& port : message.ports)
    pipe_message.handles.push_back(port.ReleaseHandle().TakeHandleToEntangle());
  return pipe_message;
}

bool TransferableMessage::FromPipeMessage(PipeMessage* message, TransferableMessage* out) {
  // Both checks run before anything is moved, so a refusal leaves `message` as well as `out`
  // unchanged; empty lists pass.
  for (const MessagePipeHandle& handle : message->handles) {
    if (!handle.is_valid()) return false;
  }
  for (const std::shared_ptr<void>& region : message->shared_regions) {
    if (region == nullptr) return false;
  }
  TransferableMessage result;
  result.encoded_message = std::move(message->payload);
  result.array_buffer_contents = std::move(message->shared_regions);
  result.ports.reserve(message->handles.size());
  for (MessagePipeHandle& handle : message->handles)
    result.ports.emplace_back(MessagePortDescriptor(std::move(handle)));
  *out = std::move(result);
  return true;
}

}  // namespace content
