#include "common/archive/scoped_temporary_file.h"

#include <string>

#include "common/archive/validate_integrity.h"
#include "platform/tasks/files/file_system.h"
#include "platform/tasks/pool/scoped_allow_blocking.h"

namespace host {

ScopedTemporaryFile::~ScopedTemporaryFile() {
  if (!path_.empty()) {
    const tasks::ScopedAllowBlocking allow_blocking;
    // Nothing can be done about a file that refuses to go while tearing down.
    static_cast<void>(tasks::DeleteFile(path_));
  }
}

bool ScopedTemporaryFile::Init(std::string_view extension) {
  if (!path_.empty()) {
    return true;
  }
  const tasks::ScopedAllowBlocking allow_blocking;
  std::optional<tasks::FilePath> created = tasks::CreateTemporaryFile();
  if (!created) {
    return false;
  }
  path_ = std::move(*created);
  if (extension.empty()) {
    return true;
  }
  const tasks::FilePath with_extension = path_.AddExtension(extension);
  if (with_extension.empty() || !tasks::MovePath(path_, with_extension)) {
    return false;
  }
  path_ = with_extension;
  return true;
}

bool ScopedTemporaryFile::InitFromFile(tasks::File& source, std::string_view extension,
                                       uint64_t offset, uint64_t size,
                                       const std::optional<ArchiveIntegrity>& integrity) {
  if (!source.IsValid() || !Init(extension)) {
    return false;
  }
  const tasks::ScopedAllowBlocking allow_blocking;
  std::string buffer(size, '\0');
  if (source.Read(offset, buffer.data(), buffer.size()) != static_cast<int64_t>(size)) {
    return false;
  }
  if (integrity) {
    ValidateIntegrity(buffer.data(), buffer.size(), *integrity);
  }
  tasks::File target(path_, tasks::File::kOpen | tasks::File::kWrite);
  if (!target.IsValid()) {
    return false;
  }
  return target.WriteAtCurrentPos(buffer.data(), buffer.size()) == static_cast<int64_t>(size);
}

}  // namespace host
