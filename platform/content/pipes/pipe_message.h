// PipeMessage: one message on a message pipe: its bytes, the pipe ends it carries and shared
// memory regions that sender and receiver may both use (shared array buffer contents, opaque to
// the pipe). A move-only value; the pipe takes it over on write.
#pragma once

#include <memory>
#include <vector>

#include "platform/content/pipes/message_bytes.h"
#include "platform/content/pipes/message_pipe_handle.h"

namespace content {

struct PipeMessage {
  MessageBytes payload;
  std::vector<MessagePipeHandle> handles;
  std::vector<std::shared_ptr<void>> shared_regions;
};

}  // namespace content
