// SourceStreamRequest: what StartSourceStreamLoader hands to the loader's task: a copy of the
// request, the two pending endpoints and the response headers (may be null) that become the
// response head's. Owned by the posted task; SourceStreamLoader::Start moves out what it uses.
#pragma once

#include <memory>

#include "platform/content/interfaces/pending_binding.h"
#include "platform/content/interfaces/pending_caller.h"
#include "platform/content/loading/request_client.h"
#include "platform/content/loading/request_loader.h"
#include "platform/content/loading/resource_request.h"
#include "platform/content/loading/response_headers.h"

namespace host {

struct SourceStreamRequest {
  content::ResourceRequest request;
  content::PendingBinding<content::RequestLoader> loader;
  content::PendingCaller<content::RequestClient> client;
  std::shared_ptr<content::ResponseHeaders> headers;
};

}  // namespace host
