// The process-wide cache of open archives: GetOrCreateArchive opens and initialises each
// archive path once and hands out shared references to it for the rest of the process.
// Failures are not cached. Any thread; opening is serialised process-wide.
#pragma once

#include <memory>

#include "common/archive/archive.h"
#include "platform/tasks/files/file_path.h"

namespace host {

// The cached archive for `path`, opened now if need be; null when it cannot be opened.
[[nodiscard]] std::shared_ptr<Archive> GetOrCreateArchive(const tasks::FilePath& path);

}  // namespace host
