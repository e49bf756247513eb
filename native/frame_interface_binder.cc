#include "native/frame_interface_binder.h"

#include <utility>

#include "native/suggestion_driver_interface.h"
#include "native/suggestion_driver_registry.h"
#include "platform/content/interfaces/frame_interface_router.h"
#include "platform/tasks/callbacks/bind.h"

namespace host {

bool BindFrameInterface(content::Frame* frame, std::string_view name,
                        content::MessagePipeHandle end) {
  if (name == SuggestionDriverInterface::kName) {
    // The end is moved on to the registry, so it must not be used here afterwards.
    SuggestionDriverRegistry::BindDriver(std::move(end), frame);
    return true;
  }
  return false;
}

void InstallFrameInterfaceBinder() {
  content::FrameInterfaceRouter::SetHandler(tasks::BindRepeatable(&BindFrameInterface));
}

}  // namespace host
