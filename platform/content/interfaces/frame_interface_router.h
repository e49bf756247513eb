// FrameInterfaceRouter: the process-wide handler of a frame's requests for interfaces of the
// host that the frame's own channel does not serve. The host installs it once, at start, before
// any frame asks; the handler takes the request's pipe end and says whether it served the name
// (an end it did not keep closes). Main thread only.
#pragma once

#include <string_view>

#include "platform/content/pipes/message_pipe_handle.h"
#include "platform/tasks/callbacks/repeatable_callback.h"

namespace content {

class Frame;

class FrameInterfaceRouter {
 public:
  using Handler =
      tasks::RepeatableCallback<bool(Frame* frame, std::string_view name, MessagePipeHandle end)>;

  // Replaces the handler; null removes it.
  static void SetHandler(Handler handler);
  // Hands the request to the handler; false, and the end closed, with no handler or when the
  // handler serves no such name.
  [[nodiscard]] static bool Route(Frame* frame, std::string_view name, MessagePipeHandle end);
};

}  // namespace content
