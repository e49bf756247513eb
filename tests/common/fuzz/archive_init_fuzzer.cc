// libFuzzer target: Archive::Init on arbitrary file contents, then every lookup on what the
// header lists. Nothing may crash, hang or read outside the file, whatever the bytes.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "common/archive/archive.h"
#include "platform/tasks/files/file_path.h"
#include "platform/tasks/files/file_system.h"
#include "platform/tasks/files/temp_directory.h"
#include "platform/tasks/logging/logging.h"

namespace {

// Removed, with the input file in it, when the fuzzer exits.
tasks::TempDirectory& InputDirectory() {
  static tasks::TempDirectory directory;
  return directory;
}

const tasks::FilePath& InputPath() {
  static const tasks::FilePath path = InputDirectory().path().Append("input.pack");
  return path;
}

void Visit(const host::Archive& archive, const tasks::FilePath& path, int depth) {
  host::ArchiveFileInfo info;
  host::ArchiveStats stats;
  tasks::FilePath real;
  static_cast<void>(archive.GetFileInfo(path, &info));
  static_cast<void>(archive.Stat(path, &stats));
  static_cast<void>(archive.Realpath(path, &real));
  std::vector<tasks::FilePath> names;
  if (depth < 4 && archive.Readdir(path, &names)) {
    for (const tasks::FilePath& name : names) {
      Visit(archive, path.Append(name), depth + 1);
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* /*argc*/, char*** /*argv*/) {
  // A line for each refused input would swamp the fuzzer's own output and slow it down.
  tasks::SetMinLogSeverity(tasks::LogSeverity::kFatal);
  if (!InputDirectory().Create()) {
    std::fprintf(stderr, "archive_init_fuzzer: cannot make a temporary directory\n");
    std::abort();
  }
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (!tasks::WriteFile(InputPath(), std::string_view(reinterpret_cast<const char*>(data), size))) {
    return 0;
  }
  host::Archive archive(InputPath());
  if (archive.Init()) {
    Visit(archive, tasks::FilePath(""), 0);
  }
  return 0;
}
