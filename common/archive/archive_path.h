// Splitting a file-system path into the archive it leads into and the path inside it. The
// first component from the end whose extension is kArchiveExtension and that is not a real
// directory names the archive (one that does not exist counts as an archive). Whether a
// candidate is a directory is asked of the disk once per candidate and remembered for the rest
// of the process. Any thread.
#pragma once

#include "platform/tasks/files/file_path.h"

namespace host {

enum class ArchivePathMatch { kBelowOnly, kAllowExact };

// False when `path` leads into no archive. With kAllowExact the archive path itself splits
// too, with an empty path inside.
[[nodiscard]] bool SplitArchivePath(const tasks::FilePath& path, tasks::FilePath* archive_path,
                                    tasks::FilePath* path_inside, ArchivePathMatch match);

}  // namespace host
