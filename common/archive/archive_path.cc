#include "common/archive/archive_path.h"

#include <map>

#include "common/archive/archive_format.h"
#include "platform/tasks/files/file_system.h"
#include "platform/tasks/memory/slim_lock.h"
#include "platform/tasks/memory/slim_lock_guard.h"
#include "platform/tasks/pool/scoped_allow_blocking.h"

namespace host {

namespace {

struct DirectoryCache {
  tasks::SlimLock lock;
  // Guarded by `lock`; entries are never erased.
  std::map<tasks::FilePath, bool> is_directory;
};

DirectoryCache& GetDirectoryCache() {
  static DirectoryCache* const cache = new DirectoryCache;
  return *cache;
}

bool IsCachedDirectory(const tasks::FilePath& candidate) {
  DirectoryCache& cache = GetDirectoryCache();
  const tasks::SlimLockGuard hold(cache.lock);
  const auto [entry, inserted] = cache.is_directory.try_emplace(candidate, false);
  if (inserted) {
    const tasks::ScopedAllowBlocking allow_blocking;
    entry->second = tasks::DirectoryExists(candidate);
  }
  return entry->second;
}

}  // namespace

bool SplitArchivePath(const tasks::FilePath& path, tasks::FilePath* archive_path,
                      tasks::FilePath* path_inside, ArchivePathMatch match) {
  tasks::FilePath candidate = path;
  for (;;) {
    tasks::FilePath parent = candidate.DirName();
    if (candidate.Extension() == kArchiveExtension && !IsCachedDirectory(candidate)) {
      break;
    }
    if (candidate == parent) {
      return false;
    }
    candidate = std::move(parent);
  }
  if (match == ArchivePathMatch::kAllowExact && candidate == path) {
    *archive_path = candidate;
    *path_inside = tasks::FilePath();
    return true;
  }
  tasks::FilePath inside;
  if (!candidate.AppendRelativePath(path, &inside)) {
    return false;
  }
  *archive_path = std::move(candidate);
  *path_inside = std::move(inside);
  return true;
}

}  // namespace host
