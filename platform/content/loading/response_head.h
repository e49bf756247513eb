// ResponseHead: what a loader tells its client before the body: when the request started and
// the response began, the headers, the MIME type (and whether it was sniffed from the bytes)
// and the body's length. Owned by whoever holds it; handed to the client whole.
#pragma once

#include <chrono>
#include <cstdint>
#include <memory>
#include <string>

#include "platform/content/loading/response_headers.h"

namespace content {

struct ResponseHead {
  std::chrono::system_clock::time_point request_start;
  std::chrono::system_clock::time_point response_start;
  std::shared_ptr<ResponseHeaders> headers;
  std::string mime_type;
  int64_t content_length = -1;
  bool mime_type_sniffed = false;
};

}  // namespace content
