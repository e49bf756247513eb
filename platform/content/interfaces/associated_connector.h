// MakeAssociatedConnector: the Connector that serves one end of an associated interface on
// `poster`, or null when there is no valid end or no poster (the end then closes). Used by
// AssociatedRemote and AssociatedReceiver; on the sequence of `poster`.
#pragma once

#include <memory>
#include <utility>

#include "platform/content/interfaces/connector.h"
#include "platform/content/pipes/message_pipe_handle.h"
#include "platform/tasks/loop/task_poster.h"

namespace content {

[[nodiscard]] inline std::unique_ptr<Connector> MakeAssociatedConnector(
    MessagePipeHandle handle, std::shared_ptr<tasks::TaskPoster> poster, const char* name) {
  if (!handle.is_valid() || poster == nullptr) return nullptr;
  return std::make_unique<Connector>(std::move(handle), Connector::SendPolicy::kSingleThreadedSend,
                                     std::move(poster), name);
}

}  // namespace content
