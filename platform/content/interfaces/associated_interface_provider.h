// AssociatedInterfaceProvider: reaches the interfaces that the other side of a frame's channel
// serves: GetInterface hands that side one end of a new pipe for the named interface, in order
// with the frame's other requests. Main thread.
#pragma once

#include <memory>
#include <string_view>

#include "platform/content/pipes/message_pipe_handle.h"
#include "platform/tasks/loop/task_poster.h"

namespace content {

class AssociatedInterfaceProvider {
 public:
  virtual ~AssociatedInterfaceProvider() = default;

  // The sequence where the ends got through this provider are served; null when there is none.
  [[nodiscard]] virtual std::shared_ptr<tasks::TaskPoster> GetTaskPoster() = 0;
  virtual void GetInterface(std::string_view name, MessagePipeHandle handle) = 0;
};

}  // namespace content
