#include "platform/content/loading/file_data_source.h"

#include <cerrno>
#include <utility>

#include "platform/tasks/files/file_error.h"

namespace content {
namespace {

IoResult IoResultFromFileError(tasks::FileError error) {
  switch (error) {
    case tasks::FileError::kOk:
      return IoResult::kOk;
    case tasks::FileError::kNotFound:
      return IoResult::kNotFound;
    case tasks::FileError::kAccessDenied:
      return IoResult::kPermissionDenied;
    case tasks::FileError::kTooManyOpened:
    case tasks::FileError::kNoMemory:
    case tasks::FileError::kNoSpace:
      return IoResult::kResourceExhausted;
    case tasks::FileError::kExists:
      return IoResult::kAlreadyExists;
    case tasks::FileError::kInUse:
      return IoResult::kUnavailable;
    case tasks::FileError::kNotADirectory:
    case tasks::FileError::kIsDirectory:
    case tasks::FileError::kInvalidArgument:
      return IoResult::kInvalidArgument;
    case tasks::FileError::kFailed:
      break;
  }
  return IoResult::kUnknown;
}

}  // namespace

FileDataSource::FileDataSource(tasks::File file) : file_(std::move(file)) {}

FileDataSource::~FileDataSource() = default;

FileDataSource::ReadResult FileDataSource::Read(uint64_t offset, char* data, size_t size) {
  if (!file_.IsValid()) return {0, IoResultFromFileError(file_.error())};
  if (size == 0) return {};
  errno = 0;
  const int64_t read = file_.Read(offset, data, size);
  if (read < 0) return {0, IoResultFromFileError(tasks::FileErrorFromErrno(errno))};
  return {static_cast<uint64_t>(read), IoResult::kOk};
}

void FileDataSource::SetRange(uint64_t start, uint64_t end) {
  range_start_ = start;
  range_end_ = end;
}

}  // namespace content
