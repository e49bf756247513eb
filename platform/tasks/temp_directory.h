// TempDirectory: a new uniquely named directory under the temporary directory, removed with
// everything in it when the object is destroyed. Move-only; one owner, any thread.
#pragma once

#include "platform/tasks/file_path.h"

namespace tasks {

class TempDirectory {
 public:
  TempDirectory() = default;
  ~TempDirectory();
  TempDirectory(TempDirectory&& other) noexcept;
  TempDirectory& operator=(TempDirectory&& other) noexcept;
  TempDirectory(const TempDirectory&) = delete;
  TempDirectory& operator=(const TempDirectory&) = delete;

  // Creates the directory; false when it cannot be made or one is held already.
  [[nodiscard]] bool Create();
  [[nodiscard]] const FilePath& path() const { return path_; }
  [[nodiscard]] bool IsValid() const { return !path_.empty(); }

 private:
  void Remove();

  FilePath path_;
};

}  // namespace tasks
