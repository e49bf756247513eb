// RequestClient: the interface through which a loader answers one request: the response head,
// then the pipe that carries the body, then how the load ended (the status alone when it fails
// before a response). The client implements it on its own sequence.
#pragma once

#include <memory>

#include "platform/content/loading/completion_status.h"
#include "platform/content/loading/response_head.h"
#include "platform/content/pipes/pipe_consumer.h"

namespace content {

class RequestClient {
 public:
  RequestClient() = default;
  RequestClient(const RequestClient&) = delete;
  RequestClient& operator=(const RequestClient&) = delete;
  virtual ~RequestClient() = default;

  virtual void OnReceiveResponse(std::unique_ptr<ResponseHead> head) = 0;
  virtual void OnStartLoadingBody(PipeConsumer body) = 0;
  virtual void OnComplete(CompletionStatus status) = 0;
};

}  // namespace content
