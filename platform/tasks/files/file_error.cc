/*
 * Folds errno values into the smaller FileError set and gives each code a constant text for logs.
 * Several errno values share one code, so the exact cause cannot be recovered from the result.
 */
#include "platform/tasks/files/file_error.h"

#include <cerrno>

namespace tasks {

FileError FileErrorFromErrno(int error_number) {
  switch (error_number) {
    // Zero maps to success, so pass errno only after a call has failed and before another call can
    // change it.
    case 0:
      return FileError::kOk;
    case EBUSY:
    case ETXTBSY:
      return FileError::kInUse;
    case EEXIST:
      return FileError::kExists;
    case ENOENT:
      return FileError::kNotFound;
    case EACCES:
    case EPERM:
    case EROFS:
      return FileError::kAccessDenied;
    case EMFILE:
    case ENFILE:
      return FileError::kTooManyOpened;
    case ENOMEM:
      return FileError::kNoMemory;
    case ENOSPC:
    case EDQUOT:
      return FileError::kNoSpace;
    case ENOTDIR:
      return FileError::kNotADirectory;
    case EISDIR:
      return FileError::kIsDirectory;
    case EINVAL:
    case ENAMETOOLONG:
    case ELOOP:
      return FileError::kInvalidArgument;
    // EIO, for example, lands here, so kFailed says nothing about the cause.
    default:
      return FileError::kFailed;
  }
}

const char* FileErrorText(FileError error) {
  switch (error) {
    case FileError::kOk:
      return "ok";
    case FileError::kFailed:
      return "failed";
    case FileError::kInUse:
      return "in use";
    case FileError::kExists:
      return "already exists";
    case FileError::kNotFound:
      return "not found";
    case FileError::kAccessDenied:
      return "access denied";
    case FileError::kTooManyOpened:
      return "too many open files";
    case FileError::kNoMemory:
      return "out of memory";
    case FileError::kNoSpace:
      return "no space left";
    case FileError::kNotADirectory:
      return "not a directory";
    case FileError::kIsDirectory:
      return "is a directory";
    case FileError::kInvalidArgument:
      return "invalid argument";
  }
  // Reached only by an int cast to FileError that matches no enumerator; with no default above,
  // compilers can warn when a new code lacks a text.
  return "unknown error";
}

}  // namespace tasks
