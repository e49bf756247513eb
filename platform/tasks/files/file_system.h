// Blocking file-system operations on paths. Each returns false (or an empty result) on failure
// and never throws. Any thread may call them.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/tasks/files/file_path.h"

namespace tasks {

// Each follows links.
[[nodiscard]] bool PathExists(const FilePath& path);
[[nodiscard]] bool DirectoryExists(const FilePath& path);
[[nodiscard]] bool RegularFileExists(const FilePath& path);

// Replaces `contents` with the whole file; false when the file cannot be opened or read.
[[nodiscard]] bool ReadFileToString(const FilePath& path, std::string* contents);
// Creates or empties the file and writes `contents`; true when every byte was written.
[[nodiscard]] bool WriteFile(const FilePath& path, std::string_view contents);
// Replaces the file at `path` with `contents` in one step, so that a crash leaves the old file
// or the new one whole: the bytes go to a new file (mode 0600, a name nobody could have planted)
// in the same directory, reach the disk, and are renamed over `path`. Follows no link. On
// failure the old file stays and no temporary file is left behind.
[[nodiscard]] bool ReplaceFileAtomically(const FilePath& path, std::string_view contents);

// Creates the directory and any missing parents (mode 0777 less the umask); true when it exists
// afterwards. On failure errno tells why: ENOTDIR when a file stands where a directory must be.
[[nodiscard]] bool CreateDirectories(const FilePath& path);
// Removes a file or an empty directory; removing what does not exist succeeds.
[[nodiscard]] bool DeleteFile(const FilePath& path);
// Removes a file or a directory with everything below it.
[[nodiscard]] bool DeletePathRecursively(const FilePath& path);
// Renames, replacing an existing file at `to`.
[[nodiscard]] bool MovePath(const FilePath& from, const FilePath& to);

// The directory for temporary files ($TMPDIR, else /tmp).
[[nodiscard]] FilePath GetTempDirectory();
// Creates a new empty file with a unique name in the temporary directory.
[[nodiscard]] std::optional<FilePath> CreateTemporaryFile();
// Creates a new directory with a unique name in the temporary directory.
[[nodiscard]] std::optional<FilePath> CreateTemporaryDirectory();

// `path` as it stands when absolute, else joined to the current directory, with nothing folded:
// a ".." stays for the file system to follow. Empty for an empty path, or when the current
// directory cannot be had (it was removed, say).
[[nodiscard]] std::optional<FilePath> JoinToCurrentDirectory(const FilePath& path);
// `path` made absolute against the current directory, with "." and ".." folded by text and no
// trailing separator; empty for an empty path.
[[nodiscard]] std::optional<FilePath> MakeAbsolutePath(const FilePath& path);

}  // namespace tasks
