// FileError: the result codes of file operations. Values are stable because callers compare
// them (an archive that is merely absent, kNotFound, is not worth a warning).
#pragma once

namespace tasks {

enum class FileError : int {
  kOk = 0,
  kFailed = -1,  // Any failure that none of the codes below describes.
  kInUse = -2,
  kExists = -3,
  kNotFound = -4,
  kAccessDenied = -5,
  kTooManyOpened = -6,
  kNoMemory = -7,
  kNoSpace = -8,
  kNotADirectory = -9,
  kIsDirectory = -10,
  kInvalidArgument = -11,
};

// Maps an errno value to the nearest code.
[[nodiscard]] FileError FileErrorFromErrno(int error_number);

// A short English text for logs, e.g. "not found".
[[nodiscard]] const char* FileErrorText(FileError error);

}  // namespace tasks
