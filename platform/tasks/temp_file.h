// TempFile: a new uniquely named empty file under the temporary directory, deleted when the
// object is destroyed. Move-only; one owner, any thread.
#pragma once

#include "platform/tasks/file_path.h"

namespace tasks {

class TempFile {
 public:
  TempFile() = default;
  ~TempFile();
  TempFile(TempFile&& other) noexcept;
  TempFile& operator=(TempFile&& other) noexcept;
  TempFile(const TempFile&) = delete;
  TempFile& operator=(const TempFile&) = delete;

  // Creates the file; false when it cannot be made or one is held already.
  [[nodiscard]] bool Create();
  [[nodiscard]] const FilePath& path() const { return path_; }
  [[nodiscard]] bool IsValid() const { return !path_.empty(); }

 private:
  void Remove();

  FilePath path_;
};

}  // namespace tasks
