// File: an owned open file descriptor. Closing happens on destruction (or Close()); a File that
// failed to open is invalid and keeps the reason in error(). Move-only. A File may be used from
// any one thread at a time; every call blocks on the disk.
#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/tasks/files/file_error.h"
#include "platform/tasks/files/file_path.h"

namespace tasks {

class File {
 public:
  // Open flags: exactly one of the first three, plus kRead and/or kWrite.
  enum Flags : uint32_t {
    kOpen = 1 << 0,          // An existing file.
    kCreate = 1 << 1,        // A new file; fails when it exists.
    kCreateAlways = 1 << 3,  // A new or emptied file.
    kRead = 1 << 5,
    kWrite = 1 << 6,
  };

  File() = default;
  File(const FilePath& path, uint32_t flags);
  // Takes ownership of `fd`; a negative value makes an invalid File.
  explicit File(int fd);
  ~File();

  File(File&& other) noexcept;
  File& operator=(File&& other) noexcept;
  File(const File&) = delete;
  File& operator=(const File&) = delete;

  [[nodiscard]] bool IsValid() const { return fd_ >= 0; }
  [[nodiscard]] FileError error() const { return error_; }

  // Reads up to `size` bytes at `offset`, retrying short reads until the end of the file.
  // Returns the count read, or -1 on failure.
  [[nodiscard]] int64_t Read(uint64_t offset, char* data, size_t size);
  [[nodiscard]] int64_t ReadAtCurrentPos(char* data, size_t size);
  // Writes all of `size` bytes unless an error occurs; returns the count written or -1.
  [[nodiscard]] int64_t Write(uint64_t offset, const char* data, size_t size);
  [[nodiscard]] int64_t WriteAtCurrentPos(const char* data, size_t size);
  // The file's length in bytes, or -1.
  [[nodiscard]] int64_t GetLength() const;

  void Close();
  [[nodiscard]] int GetPlatformFile() const { return fd_; }
  // Gives up ownership of the descriptor; the File becomes invalid.
  [[nodiscard]] int TakePlatformFile();

 private:
  int fd_ = -1;
  FileError error_ = FileError::kFailed;
};

}  // namespace tasks
