// ArchiveStats: what Archive::Stat reports about one node: the file data and its kind.
// A plain copyable value.
#ifndef COMMON_ARCHIVE_STATS_H_
#define COMMON_ARCHIVE_STATS_H_

#include "common/archive_file_info.h"

namespace host {

struct ArchiveStats : ArchiveFileInfo {
  bool is_file = true;
  bool is_directory = false;
  bool is_link = false;
};

}  // namespace host

#endif  // COMMON_ARCHIVE_STATS_H_
