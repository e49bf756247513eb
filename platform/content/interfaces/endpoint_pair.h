// EndpointPair<Interface>: the two pending ends of a new connection. A plain value; the ends
// may then travel to different threads.
#pragma once

#include "platform/content/interfaces/endpoint_link.h"
#include "platform/content/interfaces/pending_binding.h"
#include "platform/content/interfaces/pending_caller.h"

namespace content {

template <typename Interface>
struct EndpointPair {
  [[nodiscard]] static EndpointPair Create() {
    const std::shared_ptr<EndpointLink> link = EndpointLink::Create();
    return {PendingCaller<Interface>(link), PendingBinding<Interface>(link)};
  }

  PendingCaller<Interface> caller;
  PendingBinding<Interface> binding;
};

}  // namespace content
