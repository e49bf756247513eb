/*
 * Owns at most one temporary file through path_, where an empty path means none; Create, moves and
 * destruction keep exactly one object responsible for deleting it.
 */
#include "platform/tasks/temp_file.h"

#include <utility>

#include "platform/tasks/file_system.h"

namespace tasks {

TempFile::~TempFile() { Remove(); }

TempFile::TempFile(TempFile&& other) noexcept : path_(std::exchange(other.path_, FilePath())) {}

TempFile& TempFile::operator=(TempFile&& other) noexcept {
  if (this != &other) {
    // The file held so far goes first, since overwriting path_ would leave it on disk.
    Remove();
    path_ = std::exchange(other.path_, FilePath());
  }
  return *this;
}

bool TempFile::Create() {
  if (IsValid()) {
    return false;
  }
  std::optional<FilePath> path = CreateTemporaryFile();
  if (!path) {
    return false;
  }
  path_ = std::move(*path);
  return true;
}

void TempFile::Remove() {
  if (IsValid()) {
    // Nothing useful can be done about a failure while tearing down.
    static_cast<void>(DeleteFile(std::exchange(path_, FilePath())));
  }
}

}  // namespace tasks
