// MIME types for loaders: a fixed table by file extension (without case), and sniffing from a
// body's first bytes for files whose extension says nothing. Pure functions; any thread.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/tasks/files/file_path.h"

namespace content {

[[nodiscard]] std::optional<std::string> MimeTypeFromPath(const tasks::FilePath& path);

// `hint` is the type known so far; a specific one is kept. Otherwise the bytes decide: markup,
// a few binary formats by their signatures, then text or "application/octet-stream".
[[nodiscard]] std::string SniffMimeType(std::string_view bytes, std::string_view hint);

}  // namespace content
