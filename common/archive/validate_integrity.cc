#include "common/archive/validate_integrity.h"

#include <string>
#include <string_view>

#include "platform/tasks/formats/sha256.h"
#include "platform/tasks/logging/log_message.h"

namespace host {

void ValidateIntegrity(const char* data, size_t size, const ArchiveIntegrity& integrity) {
  if (integrity.algorithm != ArchiveIntegrity::Algorithm::kSha256) {
    TASKS_LOG(kFatal) << "Archive integrity check asked for an unknown algorithm.";
  }
  const std::string actual = tasks::HexEncode(tasks::Sha256(std::string_view(data, size)));
  if (actual.size() != integrity.hash.size() || actual != integrity.hash) {
    TASKS_LOG(kFatal) << "Integrity check failed for archive file: " << integrity.hash << " vs "
                      << actual << ".";
  }
}

}  // namespace host
