// The network error codes that loaders report in a CompletionStatus: 0 for success, negative
// values for failures. The values are fixed; clients compare them.
#pragma once

#include <cstdint>

namespace content {

inline constexpr int32_t kNetOk = 0;
inline constexpr int32_t kNetFailed = -2;
inline constexpr int32_t kNetAborted = -3;
inline constexpr int32_t kNetFileNotFound = -6;
inline constexpr int32_t kNetAccessDenied = -10;
inline constexpr int32_t kNetOutOfMemory = -12;
inline constexpr int32_t kNetRangeNotSatisfiable = -328;

}  // namespace content
