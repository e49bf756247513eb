// CompletionStatus: how a load ended: a network error code (kNetOk on success) and, on
// success, the byte counts of what was transferred. A plain value.
#pragma once

#include <cstdint>

#include "platform/content/loading/net_error.h"
#include "platform/content/pipes/io_result.h"

namespace content {

struct CompletionStatus {
  // How a load whose body stream ended with `result` completes: kOk is a success that moved
  // `body_length` bytes, any other result fails with kNetFailed.
  [[nodiscard]] static CompletionStatus ForBodyResult(IoResult result, int64_t body_length) {
    if (result != IoResult::kOk) return {kNetFailed, 0, 0, 0};
    return {kNetOk, body_length, body_length, body_length};
  }

  int32_t error_code = kNetOk;
  int64_t transferred_length = 0;
  int64_t encoded_body_length = 0;
  int64_t decoded_body_length = 0;
};

}  // namespace content
