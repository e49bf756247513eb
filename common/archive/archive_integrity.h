// ArchiveIntegrity: the expected SHA-256 of one archived file (and of its blocks). A plain
// copyable value.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace host {

struct ArchiveIntegrity {
  enum class Algorithm : uint32_t { kSha256 = 0 };

  Algorithm algorithm = Algorithm::kSha256;
  // Lower-case hex SHA-256 of the whole file.
  std::string hash;
  uint32_t block_size = 0;
  // Per-block hashes.
  std::vector<std::string> blocks;
};

}  // namespace host
