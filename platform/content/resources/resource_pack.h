// ResourcePack: one resource pack file, read whole and checked before any resource is handed
// out. The format (all numbers unsigned 32-bit little-endian):
//   version (1) | entry count N | N + 1 table entries {identifier, offset} | data
// The identifiers of the first N entries are strictly increasing; the last entry closes the
// table (its identifier is 0xFFFFFFFF) and its offset is the file's length. Entry i's data runs
// from its offset to the next entry's; the first offset is where the table ends. A pack that
// breaks any of this is refused whole. Immutable once made: any thread may read it.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/tasks/files/file_path.h"

namespace content {

class ResourcePack {
 public:
  static constexpr uint32_t kVersion = 1;
  static constexpr uint32_t kTableEndIdentifier = 0xFFFFFFFF;

  ResourcePack(const ResourcePack&) = delete;
  ResourcePack& operator=(const ResourcePack&) = delete;

  // Null, with a log line naming the file and the fault, when it cannot be read or is refused.
  [[nodiscard]] static std::unique_ptr<ResourcePack> Load(const tasks::FilePath& path);
  // The same checks on bytes in memory; `name` is for the log line.
  [[nodiscard]] static std::unique_ptr<ResourcePack> FromBytes(std::string bytes,
                                                               std::string_view name);

  // The resource's bytes, valid as long as the pack; nullopt when the pack has no such entry.
  [[nodiscard]] std::optional<std::string_view> Get(uint32_t identifier) const;
  [[nodiscard]] uint32_t entry_count() const { return entry_count_; }

 private:
  ResourcePack(std::string bytes, uint32_t entry_count);

  [[nodiscard]] uint32_t Read32(size_t offset) const;

  const std::string bytes_;
  const uint32_t entry_count_;
};

}  // namespace content
