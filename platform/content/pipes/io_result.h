// IoResult: the result codes of pipes and file reads. The numbering is stable: callers map
// ranges of it (0 to 10 and above) to network errors.
#pragma once

#include <cstdint>

namespace content {

enum class IoResult : uint32_t {
  kOk = 0,
  kCancelled = 1,
  kUnknown = 2,
  kInvalidArgument = 3,
  kDeadlineExceeded = 4,
  kNotFound = 5,
  kAlreadyExists = 6,
  kPermissionDenied = 7,
  kResourceExhausted = 8,
  kFailedPrecondition = 9,  // The other end of a pipe is closed.
  kAborted = 10,
  kOutOfRange = 11,
  kUnimplemented = 12,
  kInternal = 13,
  kUnavailable = 14,
  kDataLoss = 15,  // A source ended before the bytes it promised.
  kBusy = 16,      // A two-phase operation is already in progress.
  kShouldWait = 17,
};

}  // namespace content
