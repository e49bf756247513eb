// Archive: one open packed archive with its parsed header. The file holds an 8-byte pickle
// with the header's size, a pickle with the JSON header text, then the packed contents; files
// marked unpacked sit on disk in the folder named like the archive plus
// kArchiveUnpackedExtension.
//
// Construct, then call Init() once; every lookup fails until Init() has succeeded. The header
// never changes afterwards, so the lookups may run on any number of threads at once;
// CopyFileOut() takes the archive's own lock. Blocking: Init() and CopyFileOut() do file work.
//
// Paths inside the archive use '/' or '\' separators; an empty component stands for the root.
// Entry names "." and "..", and names holding a NUL byte, are never looked up, so a hostile
// header cannot lead a lookup to a path outside the archive's unpacked folder.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "common/archive/archive_file_info.h"
#include "common/archive/archive_stats.h"
#include "common/archive/scoped_temporary_file.h"
#include "platform/tasks/files/file.h"
#include "platform/tasks/files/file_path.h"
#include "platform/tasks/formats/value.h"
#include "platform/tasks/memory/slim_lock.h"

namespace host {

class Archive {
 public:
  // Opens the file for reading; Init() reports whether that worked.
  explicit Archive(tasks::FilePath path);
  ~Archive();
  Archive(const Archive&) = delete;
  Archive& operator=(const Archive&) = delete;

  // Reads and parses the header. Failures are logged (a missing file silently).
  [[nodiscard]] bool Init();

  // The data of the file at `path`, links followed.
  [[nodiscard]] bool GetFileInfo(const tasks::FilePath& path, ArchiveFileInfo* info) const;
  // What the node at `path` is; a link is reported as a link, not followed.
  [[nodiscard]] bool Stat(const tasks::FilePath& path, ArchiveStats* stats) const;
  // Appends the names in the directory at `path` (links followed) in key order.
  [[nodiscard]] bool Readdir(const tasks::FilePath& path,
                             std::vector<tasks::FilePath>* files) const;
  // The link text when `path` is a link (one level), else `path` itself.
  [[nodiscard]] bool Realpath(const tasks::FilePath& path, tasks::FilePath* realpath) const;
  // A real file holding the contents: the unpacked file's path, or a temporary copy of a
  // packed file that lives as long as this archive (made once per path).
  [[nodiscard]] bool CopyFileOut(const tasks::FilePath& path, tasks::FilePath* out);

  // The descriptor of the open archive file, owned by the archive; -1 when it did not open.
  [[nodiscard]] int GetUnsafeFD() const { return fd_; }
  [[nodiscard]] const tasks::FilePath& path() const { return path_; }

 private:
  using Dictionary = tasks::Value::Dictionary;

  // Looks `path` up from the root. `real_path`, when not null, receives the node's own path
  // inside the archive, with the links met on the way replaced by their targets.
  [[nodiscard]] bool GetNode(std::string_view path, int* links_left, const Dictionary** node,
                             std::string* real_path) const;
  // The node at `path` for a public lookup (a fresh link budget, no real path); null when the
  // archive is not open or the path leads nowhere.
  [[nodiscard]] const Dictionary* FindNode(const tasks::FilePath& path, int* links_left) const;
  // The files dictionary of a directory node, following the node's link first.
  [[nodiscard]] bool GetFilesNode(const Dictionary* node, int* links_left, const Dictionary** files,
                                  std::string* real_path) const;
  [[nodiscard]] bool GetFileInfoAt(std::string_view path, int* links_left, ArchiveFileInfo* info,
                                   std::string* real_path) const;
  [[nodiscard]] bool FillFileInfo(const Dictionary& node, ArchiveFileInfo* info) const;

  bool initialized_ = false;
  const tasks::FilePath path_;
  tasks::File file_;
  int fd_ = -1;
  uint64_t file_length_ = 0;
  uint64_t data_start_ = 0;
  std::unique_ptr<tasks::Value> header_;

  tasks::SlimLock external_files_lock_;
  // Guarded by external_files_lock_. Keyed by the path inside the archive.
  std::unordered_map<std::string, std::unique_ptr<ScopedTemporaryFile>> external_files_;
};

}  // namespace host
