/*
 * Wraps POSIX descriptor calls in an owning, movable object. The constructor translates the open
 * flags and leaves either a descriptor or an error; reads and writes then go through one shared
 * loop that hides short transfers and interrupted calls. The offset variants use pread and pwrite,
 * which leave the descriptor's position alone, while the current-position variants advance it.
 */
#include "platform/tasks/files/file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <limits>
#include <utility>

namespace tasks {

namespace {

// One system call may move at most this much; larger requests loop.
constexpr size_t kMaxChunk = size_t{1} << 30;

// Repeats a read or write system call until `size` bytes moved, retrying interrupted calls;
// a read stops early at the end of the file. Returns the bytes moved, or -1 on an error.
template <typename Transfer>
int64_t TransferAll(size_t size, bool stop_at_end, Transfer transfer) {
  size_t done = 0;
  while (done < size) {
    // A request of 2.5 GiB is asked for as 1, 1 and 0.5 GiB if each call moves its full chunk;
    // after a short transfer the next call resumes at `done`.
    const ssize_t result = transfer(done, std::min(size - done, kMaxChunk));
    if (result < 0) {
      if (errno == EINTR) {
        continue;
      }
      // Bytes moved before the error are not reported, though a write may already have changed the
      // file.
      return -1;
    }
    if (result == 0 && stop_at_end) {
      break;
    }
    done += static_cast<size_t>(result);
  }
  return static_cast<int64_t>(done);
}

// kCreate with kWrite gives O_CLOEXEC | O_WRONLY | O_CREAT | O_EXCL. kOpen adds nothing, and
// kCreate wins over kCreateAlways if both are set.
int OpenFlagsFor(uint32_t flags) {
  int result = O_CLOEXEC;
  if ((flags & File::kRead) && (flags & File::kWrite)) {
    result |= O_RDWR;
  } else if (flags & File::kWrite) {
    result |= O_WRONLY;
  } else {
    result |= O_RDONLY;
  }
  if (flags & File::kCreate) {
    result |= O_CREAT | O_EXCL;
  } else if (flags & File::kCreateAlways) {
    result |= O_CREAT | O_TRUNC;
  }
  return result;
}

}  // namespace

File::File(const FilePath& path, uint32_t flags) {
  const int fd = ::open(path.value().c_str(), OpenFlagsFor(flags), 0644);
  if (fd < 0) {
    error_ = FileErrorFromErrno(errno);
    return;
  }
  // Opening a directory read-only succeeds on POSIX, so directories have to be detected afterwards
  // and turned away here.
  struct stat info;
  if (::fstat(fd, &info) == 0 && S_ISDIR(info.st_mode)) {
    ::close(fd);
    error_ = FileError::kIsDirectory;
    return;
  }
  fd_ = fd;
  error_ = FileError::kOk;
}

File::File(int fd) : fd_(fd < 0 ? -1 : fd), error_(fd < 0 ? FileError::kFailed : FileError::kOk) {}

File::~File() { Close(); }

File::File(File&& other) noexcept
    : fd_(std::exchange(other.fd_, -1)), error_(std::exchange(other.error_, FileError::kFailed)) {}

File& File::operator=(File&& other) noexcept {
  // Without this test, self-assignment would close the descriptor it is meant to keep.
  if (this != &other) {
    Close();
    fd_ = std::exchange(other.fd_, -1);
    error_ = std::exchange(other.error_, FileError::kFailed);
  }
  return *this;
}

int64_t File::Read(uint64_t offset, char* data, size_t size) {
  // The offset is unsigned but off_t is signed, so a value beyond its maximum is refused before
  // the cast below could turn it negative.
  if (!IsValid() || offset > static_cast<uint64_t>(std::numeric_limits<off_t>::max())) {
    return -1;
  }
  return TransferAll(size, /*stop_at_end=*/true, [&](size_t done, size_t chunk) {
    return ::pread(fd_, data + done, chunk, static_cast<off_t>(offset + done));
  });
}

int64_t File::ReadAtCurrentPos(char* data, size_t size) {
  if (!IsValid()) {
    return -1;
  }
  return TransferAll(size, /*stop_at_end=*/true,
                     [&](size_t done, size_t chunk) { return ::read(fd_, data + done, chunk); });
}

int64_t File::Write(uint64_t offset, const char* data, size_t size) {
  if (!IsValid() || offset > static_cast<uint64_t>(std::numeric_limits<off_t>::max())) {
    return -1;
  }
  return TransferAll(size, /*stop_at_end=*/false, [&](size_t done, size_t chunk) {
    return ::pwrite(fd_, data + done, chunk, static_cast<off_t>(offset + done));
  });
}

int64_t File::WriteAtCurrentPos(const char* data, size_t size) {
  if (!IsValid()) {
    return -1;
  }
  return TransferAll(size, /*stop_at_end=*/false,
                     [&](size_t done, size_t chunk) { return ::write(fd_, data + done, chunk); });
}

int64_t File::GetLength() const {
  struct stat info;
  if (!IsValid() || ::fstat(fd_, &info) != 0) {
    return -1;
  }
  return static_cast<int64_t>(info.st_size);
}

void File::Close() {
  if (fd_ >= 0) {
    ::close(std::exchange(fd_, -1));
  }
}

// Clearing fd_ keeps the destructor from closing a descriptor the caller now owns.
int File::TakePlatformFile() { return std::exchange(fd_, -1); }

}  // namespace tasks
