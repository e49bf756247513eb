// RequestLoaderFactory: the interface through which requests of one scheme are handed to the
// code that serves them. Each call starts one loader, which binds `loader` and answers through
// `client`; the factory keeps no state per request. Implemented on the factory's sequence.
#pragma once

#include "platform/content/interfaces/pending_binding.h"
#include "platform/content/interfaces/pending_caller.h"
#include "platform/content/loading/request_client.h"
#include "platform/content/loading/request_loader.h"
#include "platform/content/loading/resource_request.h"

namespace content {

class RequestLoaderFactory {
 public:
  RequestLoaderFactory() = default;
  RequestLoaderFactory(const RequestLoaderFactory&) = delete;
  RequestLoaderFactory& operator=(const RequestLoaderFactory&) = delete;
  virtual ~RequestLoaderFactory() = default;

  virtual void CreateLoaderAndStart(PendingBinding<RequestLoader> loader, ResourceRequest request,
                                    PendingCaller<RequestClient> client) = 0;
};

}  // namespace content
