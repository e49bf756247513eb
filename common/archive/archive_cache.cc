#include "common/archive/archive_cache.h"

#include <map>

#include "platform/tasks/memory/slim_lock.h"
#include "platform/tasks/memory/slim_lock_guard.h"

namespace host {

namespace {

struct ArchiveCache {
  tasks::SlimLock lock;
  // Guarded by `lock`; entries are never erased.
  std::map<tasks::FilePath, std::shared_ptr<Archive>> archives;
};

ArchiveCache& GetArchiveCache() {
  // Never destroyed: archives may still be in use while the process exits.
  static ArchiveCache* const cache = new ArchiveCache;
  return *cache;
}

}  // namespace

std::shared_ptr<Archive> GetOrCreateArchive(const tasks::FilePath& path) {
  ArchiveCache& cache = GetArchiveCache();
  const tasks::SlimLockGuard hold(cache.lock);
  if (const auto found = cache.archives.find(path); found != cache.archives.end()) {
    return found->second;
  }
  auto archive = std::make_shared<Archive>(path);
  if (!archive->Init()) {
    return nullptr;
  }
  cache.archives.emplace(path, archive);
  return archive;
}

}  // namespace host
