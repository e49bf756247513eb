// CompletionStatus: how a load ended: a network error code (kNetOk on success) and, on
// success, the byte counts of what was transferred. A plain value.
#pragma once

#include <cstdint>

#include "platform/content/net_error.h"

namespace content {

struct CompletionStatus {
  int32_t error_code = kNetOk;
  int64_t transferred_length = 0;
  int64_t encoded_body_length = 0;
  int64_t decoded_body_length = 0;
};

}  // namespace content
