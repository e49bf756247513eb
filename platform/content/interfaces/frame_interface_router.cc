#include "platform/content/interfaces/frame_interface_router.h"

#include <utility>

namespace content {
namespace {

FrameInterfaceRouter::Handler& InstalledHandler() {
  static auto* const handler = new FrameInterfaceRouter::Handler();
  return *handler;
}

}  // namespace

void FrameInterfaceRouter::SetHandler(Handler handler) { InstalledHandler() = std::move(handler); }

bool FrameInterfaceRouter::Route(Frame* frame, std::string_view name, MessagePipeHandle end) {
  // A copy: the handler may replace itself.
  const Handler handler = InstalledHandler();
  if (handler.is_null()) return false;  // the end closes here
  return handler.Run(frame, name, std::move(end));
}

}  // namespace content
