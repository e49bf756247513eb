// ScopedTemporaryFile: a temporary file that holds one file extracted from an archive; the
// file is deleted when the object is destroyed. Owned by its Archive; used under that
// archive's lock. Blocking.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "common/archive/archive_integrity.h"
#include "platform/tasks/files/file.h"
#include "platform/tasks/files/file_path.h"

namespace host {

class ScopedTemporaryFile {
 public:
  ScopedTemporaryFile() = default;
  ~ScopedTemporaryFile();
  ScopedTemporaryFile(const ScopedTemporaryFile&) = delete;
  ScopedTemporaryFile& operator=(const ScopedTemporaryFile&) = delete;

  // Creates an empty temporary file whose name ends in `extension` (when not empty).
  [[nodiscard]] bool Init(std::string_view extension);
  // Init, then fills the file with `size` bytes of `source` read at `offset`, checked against
  // `integrity` when given.
  [[nodiscard]] bool InitFromFile(tasks::File& source, std::string_view extension, uint64_t offset,
                                  uint64_t size, const std::optional<ArchiveIntegrity>& integrity);

  [[nodiscard]] const tasks::FilePath& path() const { return path_; }

 private:
  tasks::FilePath path_;
};

}  // namespace host
