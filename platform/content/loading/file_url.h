// Conversions between file URLs and file-system paths. Only local file URLs convert: the
// scheme "file" with no host or "localhost", no user or port; percent escapes are decoded,
// and a segment that decodes to a NUL byte or a separator is refused, so a URL names exactly
// one path. Pure text work; any thread.
#pragma once

#include <string>
#include <string_view>

#include "platform/tasks/files/file_path.h"

namespace content {

[[nodiscard]] bool FileUrlToPath(std::string_view url, tasks::FilePath* path);
// An absolute path as a file URL, escaped where URLs need it.
[[nodiscard]] std::string FilePathToFileUrl(const tasks::FilePath& path);

}  // namespace content
