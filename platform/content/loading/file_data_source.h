// FileDataSource: an open file read at absolute offsets, with the window [start, end) that a
// FileStreamProducer streams from it. A file that failed to open shows up as a failed read.
// Owned by one user at a time (the loader, then the producer); blocking.
#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/content/pipes/io_result.h"
#include "platform/tasks/files/file.h"

namespace content {

class FileDataSource {
 public:
  struct ReadResult {
    uint64_t bytes_read = 0;
    IoResult status = IoResult::kOk;
  };

  explicit FileDataSource(tasks::File file);
  FileDataSource(const FileDataSource&) = delete;
  FileDataSource& operator=(const FileDataSource&) = delete;
  ~FileDataSource();

  // Reads up to `size` bytes at `offset`; fewer only at the end of the file.
  [[nodiscard]] ReadResult Read(uint64_t offset, char* data, size_t size);

  void SetRange(uint64_t start, uint64_t end);
  [[nodiscard]] uint64_t range_start() const { return range_start_; }
  [[nodiscard]] uint64_t range_end() const { return range_end_; }

 private:
  tasks::File file_;
  uint64_t range_start_ = 0;
  uint64_t range_end_ = 0;
};

}  // namespace content
