// TempPath: a new uniquely named file (TempFile) or directory (TempDirectory) under the
// temporary directory, removed when the object is destroyed (a directory with everything in
// it). Move-only; one owner, any thread.
#pragma once

#include "platform/tasks/files/file_path.h"

namespace tasks {

enum class TempPathKind { kFile, kDirectory };

template <TempPathKind kKind>
class TempPath {
 public:
  TempPath() = default;
  ~TempPath();
  TempPath(TempPath&& other) noexcept;
  TempPath& operator=(TempPath&& other) noexcept;
  TempPath(const TempPath&) = delete;
  TempPath& operator=(const TempPath&) = delete;

  // Creates the file or directory; false when it cannot be made or one is held already.
  [[nodiscard]] bool Create();
  [[nodiscard]] const FilePath& path() const { return path_; }
  [[nodiscard]] bool IsValid() const { return !path_.empty(); }

 private:
  void Remove();

  FilePath path_;
};

using TempFile = TempPath<TempPathKind::kFile>;
using TempDirectory = TempPath<TempPathKind::kDirectory>;

extern template class TempPath<TempPathKind::kFile>;
extern template class TempPath<TempPathKind::kDirectory>;

}  // namespace tasks
