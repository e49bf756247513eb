// RequestLoader: the interface through which a client steers the loader of one request. The
// loader implements it behind an InterfaceBinding on its own sequence; the client closes its
// caller end to cancel.
#pragma once

#include <cstdint>

namespace content {

class RequestLoader {
 public:
  RequestLoader() = default;
  RequestLoader(const RequestLoader&) = delete;
  RequestLoader& operator=(const RequestLoader&) = delete;
  virtual ~RequestLoader() = default;

  virtual void FollowRedirect() = 0;
  virtual void SetPriority(int32_t priority) = 0;
  virtual void PauseBody() = 0;
  virtual void ResumeBody() = 0;
};

}  // namespace content
