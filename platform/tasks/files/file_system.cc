/*
 * Wraps POSIX calls and std::filesystem so that failures come back as return values. Temporary
 * names are built from one template helper, and both ReplaceFileAtomically and the temporary
 * creators rely on the system to fill it in and create the entry in a single step.
 * ReplaceFileAtomically then combines writing, syncing, MovePath and DeleteFile in a fixed order.
 * CreateDirectories also reports through errno, so its last calls must leave the right value
 * there.
 */
#include "platform/tasks/files/file_system.h"

#include <fcntl.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <system_error>
#include <vector>

#include "platform/tasks/files/file.h"

namespace tasks {

namespace {

// mkstemp and mkdtemp edit their template in place.
std::vector<char> TemplateIn(const FilePath& directory) {
  const std::string text = directory.Append(".tmp.XXXXXX").value();
  // The extra byte copies the terminating null, which the C functions need to find the end of the
  // template.
  return std::vector<char>(text.c_str(), text.c_str() + text.size() + 1);
}

}  // namespace

bool PathExists(const FilePath& path) {
  struct stat info;
  // A dangling link, or a directory that may not be searched, also gives false.
  return ::stat(path.value().c_str(), &info) == 0;
}

bool DirectoryExists(const FilePath& path) {
  struct stat info;
  return ::stat(path.value().c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

bool RegularFileExists(const FilePath& path) {
  struct stat info;
  return ::stat(path.value().c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

bool ReadFileToString(const FilePath& path, std::string* contents) {
  File file(path, File::kOpen | File::kRead);
  if (!file.IsValid()) {
    return false;
  }
  contents->clear();
  // The length is a hint only: files such as those under /proc report 0 and still have data.
  const int64_t length = file.GetLength();
  constexpr size_t kChunk = 64 * 1024;
  // One byte beyond the reported length lets a 10-byte file finish in one pass: 11 are asked for,
  // 10 arrive, and the shortfall marks the end.
  size_t want = length > 0 ? static_cast<size_t>(length) + 1 : kChunk;
  for (;;) {
    const size_t old_size = contents->size();
    contents->resize(old_size + want);
    const int64_t read = file.ReadAtCurrentPos(contents->data() + old_size, want);
    if (read < 0) {
      contents->clear();
      return false;
    }
    contents->resize(old_size + static_cast<size_t>(read));
    if (static_cast<size_t>(read) < want) {
      return true;
    }
    // A full read means more may follow, as when the file grew after its length was taken.
    want = kChunk;
  }
}

bool WriteFile(const FilePath& path, std::string_view contents) {
  File file(path, File::kCreateAlways | File::kWrite);
  return file.IsValid() && file.WriteAtCurrentPos(contents.data(), contents.size()) ==
                               static_cast<int64_t>(contents.size());
}

bool ReplaceFileAtomically(const FilePath& path, std::string_view contents) {
  // The temporary file shares the target's directory because rename cannot cross file systems.
  std::vector<char> name = TemplateIn(path.DirName());
  File file(::mkostemp(name.data(), O_CLOEXEC));
  if (!file.IsValid()) {
    return false;
  }
  const FilePath temporary(name.data());
  const auto synced = [&file] {
    int result;
    do {
      result = ::fsync(file.GetPlatformFile());
    } while (result != 0 && errno == EINTR);
    return result == 0;
  };
  // The sync must succeed before the rename; otherwise a crash could leave the new name on data
  // that never reached the disk.
  const bool written = file.WriteAtCurrentPos(contents.data(), contents.size()) ==
                           static_cast<int64_t>(contents.size()) &&
                       synced();
  file.Close();
  if (written && MovePath(temporary, path)) {
    return true;
  }
  // Reached after a failed write, sync or rename, when the temporary name is still there.
  static_cast<void>(DeleteFile(temporary));
  return false;
}

bool CreateDirectories(const FilePath& path) {
  if (path.empty()) {
    errno = ENOENT;
    return false;
  }
  constexpr mode_t kMode = 0777;
  // Up to the nearest path that is there (mkdir says so at no extra cost), then down again.
  std::vector<FilePath> missing;
  FilePath next = path;
  // ENOENT means a parent is missing, so the climb goes on. With only "a" present, "a/b/c" fails,
  // "a/b" is made here, and "a/b/c" waits in `missing`.
  while (::mkdir(next.value().c_str(), kMode) != 0 && errno != EEXIST) {
    if (errno != ENOENT) {
      return false;
    }
    FilePath parent = next.DirName();
    // DirName returns "/" and "." unchanged, so without this test the climb would never end.
    if (parent == next) {
      errno = ENOENT;
      return false;
    }
    missing.push_back(std::move(next));
    next = std::move(parent);
  }
  // Paths were stored deepest first, so walking backwards makes each parent before its child.
  for (auto it = missing.rbegin(); it != missing.rend(); ++it) {
    // EEXIST: another process made it meanwhile, or ".." named one already made.
    if (::mkdir(it->value().c_str(), kMode) != 0 && errno != EEXIST) {
      return false;
    }
  }
  // mkdir reports EEXIST for a plain file too, so only this check proves that a directory is
  // there.
  if (!DirectoryExists(path)) {
    if (errno == EEXIST) {
      errno = ENOTDIR;
    }
    return false;
  }
  return true;
}

bool DeleteFile(const FilePath& path) {
  std::error_code error;
  // The return value is false for a missing path, which counts as success here, so only the error
  // code is examined.
  std::filesystem::remove(path.value(), error);
  return !error;
}

bool DeletePathRecursively(const FilePath& path) {
  std::error_code error;
  // A symbolic link is removed itself; what it points to is kept.
  std::filesystem::remove_all(path.value(), error);
  return !error;
}

bool MovePath(const FilePath& from, const FilePath& to) {
  // There is no copying fallback: a move between file systems fails.
  return ::rename(from.value().c_str(), to.value().c_str()) == 0;
}

FilePath GetTempDirectory() {
  const char* directory = std::getenv("TMPDIR");
  return FilePath(directory != nullptr && directory[0] != '\0' ? directory : "/tmp");
}

std::optional<FilePath> CreateTemporaryFile() {
  std::vector<char> name = TemplateIn(GetTempDirectory());
  // mkstemp both creates and opens the file. Only the name is wanted, so the descriptor is closed,
  // and the caller must delete the file.
  const int fd = ::mkstemp(name.data());
  if (fd < 0) {
    return std::nullopt;
  }
  ::close(fd);
  return FilePath(name.data());
}

std::optional<FilePath> CreateTemporaryDirectory() {
  std::vector<char> name = TemplateIn(GetTempDirectory());
  if (::mkdtemp(name.data()) == nullptr) {
    return std::nullopt;
  }
  return FilePath(name.data());
}

std::optional<FilePath> JoinToCurrentDirectory(const FilePath& path) {
  if (path.empty()) {
    return std::nullopt;
  }
  if (path.IsAbsolute()) {
    return path;
  }
  // With a null buffer getcwd allocates the text with malloc, hence std::free as the deleter.
  const std::unique_ptr<char, decltype(&std::free)> current(::getcwd(nullptr, 0), &std::free);
  if (current == nullptr) {
    return std::nullopt;
  }
  return FilePath(current.get()).Append(path);
}

std::optional<FilePath> MakeAbsolutePath(const FilePath& path) {
  const std::optional<FilePath> absolute = JoinToCurrentDirectory(path);
  if (!absolute) {
    return std::nullopt;
  }
  // Folding may leave a trailing separator, as "/a/b/." gives "/a/b/", so it is stripped last.
  // Where "/a/link" is a link, "/a/link/.." becomes "/a" whatever the link's target.
  return absolute->LexicallyNormal().StripTrailingSeparators();
}

}  // namespace tasks
