// The fixed texts of the packed archive format: the archive file's extension, the extension
// of the folder beside it that holds its unpacked files, and the keys of the JSON header.
#pragma once

#include <string_view>

namespace host {

inline constexpr std::string_view kArchiveExtension = ".pack";
inline constexpr std::string_view kArchiveUnpackedExtension = ".on-disk";

inline constexpr std::string_view kArchiveFilesKey = "files";
inline constexpr std::string_view kArchiveLinkKey = "link";
inline constexpr std::string_view kArchiveSizeKey = "size";
inline constexpr std::string_view kArchiveOffsetKey = "offset";
inline constexpr std::string_view kArchiveUnpackedKey = "unpacked";
inline constexpr std::string_view kArchiveExecutableKey = "executable";

}  // namespace host
