// ArchiveStats: what Archive::Stat reports about one node: the file data and its kind.
// A plain copyable value.
#pragma once

#include "common/archive/archive_file_info.h"

namespace host {

struct ArchiveStats : ArchiveFileInfo {
  bool is_file = true;
  bool is_directory = false;
  bool is_link = false;
};

}  // namespace host
