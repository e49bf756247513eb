// ArchiveFileInfo: where one file of an archive lives, as a lookup reports it. A plain
// copyable value; every field starts false, zero or absent.
#pragma once

#include <cstdint>
#include <optional>

#include "common/archive/archive_integrity.h"

namespace host {

struct ArchiveFileInfo {
  // The file lives on disk in the folder beside the archive, not in the archive.
  bool unpacked = false;
  // False when absent and for unpacked files.
  bool executable = false;
  uint32_t size = 0;
  // Absolute position of the contents in the archive file.
  uint64_t offset = 0;
  // Never filled by the header reader; set only by callers that know the expected hash.
  std::optional<ArchiveIntegrity> integrity;
};

}  // namespace host
