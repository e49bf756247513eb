// ResourceRequest: what a client asks a loader for: the URL and the request's headers. A plain
// copyable value.
#pragma once

#include <string>

#include "platform/content/loading/header_list.h"

namespace content {

struct ResourceRequest {
  std::string url;
  HeaderList headers;
};

}  // namespace content
