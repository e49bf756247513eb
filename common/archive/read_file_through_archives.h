// ReadFileThroughArchives: reads a whole file whose path may lead into a packed archive; a
// path that leads into no archive is read from disk as it is. Blocking; any thread.
#pragma once

#include <string>

#include "platform/tasks/files/file_path.h"

namespace host {

// Replaces `contents` with the file's bytes; false when the file cannot be found or read.
[[nodiscard]] bool ReadFileThroughArchives(const tasks::FilePath& path, std::string* contents);

}  // namespace host
