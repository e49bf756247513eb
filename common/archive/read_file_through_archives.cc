#include "common/archive/read_file_through_archives.h"

#include <memory>

#include "common/archive/archive.h"
#include "common/archive/archive_cache.h"
#include "common/archive/archive_path.h"
#include "common/archive/validate_integrity.h"
#include "platform/tasks/files/file.h"
#include "platform/tasks/files/file_system.h"

namespace host {

bool ReadFileThroughArchives(const tasks::FilePath& path, std::string* contents) {
  tasks::FilePath archive_path;
  tasks::FilePath path_inside;
  if (!SplitArchivePath(path, &archive_path, &path_inside, ArchivePathMatch::kBelowOnly)) {
    return tasks::ReadFileToString(path, contents);
  }
  const std::shared_ptr<Archive> archive = GetOrCreateArchive(archive_path);
  ArchiveFileInfo info;
  if (!archive || !archive->GetFileInfo(path_inside, &info)) {
    return false;
  }
  if (info.unpacked) {
    tasks::FilePath unpacked_path;
    return archive->CopyFileOut(path_inside, &unpacked_path) &&
           tasks::ReadFileToString(unpacked_path, contents);
  }
  // A file of its own, so that reads never share a file position with other threads.
  tasks::File file(archive_path, tasks::File::kOpen | tasks::File::kRead);
  if (!file.IsValid()) {
    return false;
  }
  contents->assign(info.size, '\0');
  if (file.Read(info.offset, contents->data(), info.size) != static_cast<int64_t>(info.size)) {
    return false;
  }
  if (info.integrity) {
    ValidateIntegrity(contents->data(), contents->size(), *info.integrity);
  }
  return true;
}

}  // namespace host
