/*
 * Ties a temporary file or directory to an object's lifetime. A non-empty path_ is the sole mark
 * of ownership: Create sets it, moves hand it over, and Remove clears it.
 */
#include "platform/tasks/files/temp_path.h"

#include <optional>
#include <utility>

#include "platform/tasks/files/file_system.h"

namespace tasks {

template <TempPathKind kKind>
TempPath<kKind>::~TempPath() {
  Remove();
}

template <TempPathKind kKind>
TempPath<kKind>::TempPath(TempPath&& other) noexcept
    : path_(std::exchange(other.path_, FilePath())) {}

template <TempPathKind kKind>
TempPath<kKind>& TempPath<kKind>::operator=(TempPath&& other) noexcept {
  // Self-assignment would otherwise delete the held path.
  if (this != &other) {
    Remove();
    path_ = std::exchange(other.path_, FilePath());
  }
  return *this;
}

template <TempPathKind kKind>
bool TempPath<kKind>::Create() {
  // Overwriting a held path would leave its file or directory behind with no owner.
  if (IsValid()) {
    return false;
  }
  std::optional<FilePath> path =
      kKind == TempPathKind::kFile ? CreateTemporaryFile() : CreateTemporaryDirectory();
  if (!path) {
    return false;
  }
  path_ = std::move(*path);
  return true;
}

template <TempPathKind kKind>
void TempPath<kKind>::Remove() {
  if (!IsValid()) {
    return;
  }
  // The path is cleared first, so the object is empty even if deletion fails.
  FilePath path = std::exchange(path_, FilePath());
  // Nothing useful can be done about a failure while tearing down.
  if constexpr (kKind == TempPathKind::kFile) {
    static_cast<void>(DeleteFile(path));
  } else {
    static_cast<void>(DeletePathRecursively(path));
  }
}

// The member definitions live here, so other code links against these two instantiations.
template class TempPath<TempPathKind::kFile>;
template class TempPath<TempPathKind::kDirectory>;

}  // namespace tasks
