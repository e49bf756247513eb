/*
 * Holds one directory path that is either empty, meaning nothing is owned, or the directory this
 * object must delete; Create fills it, and destruction or being assigned over deletes it.
 */
#include "platform/tasks/temp_directory.h"

#include <utility>

#include "platform/tasks/file_system.h"

namespace tasks {

TempDirectory::~TempDirectory() { Remove(); }

TempDirectory::TempDirectory(TempDirectory&& other) noexcept
    : path_(std::exchange(other.path_, FilePath())) {}

TempDirectory& TempDirectory::operator=(TempDirectory&& other) noexcept {
  if (this != &other) {
    Remove();
    // Exchanging in an empty path leaves the source invalid, so its destructor deletes nothing.
    path_ = std::exchange(other.path_, FilePath());
  }
  return *this;
}

bool TempDirectory::Create() {
  if (IsValid()) {
    return false;
  }
  std::optional<FilePath> path = CreateTemporaryDirectory();
  if (!path) {
    return false;
  }
  path_ = std::move(*path);
  return true;
}

void TempDirectory::Remove() {
  if (IsValid()) {
    // Nothing useful can be done about a failure while tearing down.
    static_cast<void>(DeletePathRecursively(std::exchange(path_, FilePath())));
  }
}

}  // namespace tasks
