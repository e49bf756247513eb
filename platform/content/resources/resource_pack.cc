/*
 * Turns the bytes of a pack into an object that answers lookups by identifier. Load reads the file
 * and passes its bytes to FromBytes, which constructs a pack only if FindFault finds nothing
 * wrong. Get does no bounds checks of its own: it relies on the order and ranges established
 * there, and on the bytes never changing afterwards.
 */
#include "platform/content/resources/resource_pack.h"

#include <cstring>

#include "platform/tasks/files/file_system.h"
#include "platform/tasks/logging/log_message.h"

namespace content {
namespace {

constexpr size_t kHeaderSize = 8;
constexpr size_t kEntrySize = 8;

// Assembles the value byte by byte, so neither the host's byte order nor the alignment of `offset`
// matters; the caller ensures that four bytes are there.
uint32_t Read32At(std::string_view bytes, size_t offset) {
  const auto* const data = reinterpret_cast<const unsigned char*>(bytes.data() + offset);
  return static_cast<uint32_t>(data[0]) | static_cast<uint32_t>(data[1]) << 8 |
         static_cast<uint32_t>(data[2]) << 16 | static_cast<uint32_t>(data[3]) << 24;
}

// Empty when the pack is sound, else what is wrong with it.
std::string FindFault(std::string_view bytes) {
  if (bytes.size() < kHeaderSize) return "shorter than its header";
  if (bytes.size() > UINT32_MAX) return "larger than 4 GiB";
  if (Read32At(bytes, 0) != ResourcePack::kVersion) return "unknown version";
  // Held in 64 bits so that a count of 0xFFFFFFFF cannot wrap to 0 when one is added. With 2
  // entries the table ends at 8 + 3 * 8 = 32.
  const uint64_t count = Read32At(bytes, 4);
  const uint64_t table_end = kHeaderSize + (count + 1) * kEntrySize;
  if (table_end > bytes.size()) return "table runs past the end";
  uint64_t previous_offset = table_end;
  for (uint64_t i = 0; i <= count; ++i) {
    const size_t entry = kHeaderSize + i * kEntrySize;
    const uint32_t identifier = Read32At(bytes, entry);
    const uint32_t offset = Read32At(bytes, entry + 4);
    // The first offset must be exactly the table's end; a later one may equal its predecessor,
    // which makes the earlier resource empty but present.
    if (i == 0 ? offset != table_end : offset < previous_offset) return "offsets out of order";
    if (offset > bytes.size()) return "offset past the end";
    // The closing entry is visited even when the count is 0, so a pack without resources is
    // exactly 16 bytes long.
    if (i == count) {
      if (identifier != ResourcePack::kTableEndIdentifier) return "table not closed";
      if (offset != bytes.size()) return "data does not end at the last offset";
    } else if (identifier == ResourcePack::kTableEndIdentifier ||
               (i > 0 && identifier <= Read32At(bytes, entry - kEntrySize))) {
      return "identifiers not sorted";
    }
    previous_offset = offset;
  }
  return std::string();
}

}  // namespace

ResourcePack::ResourcePack(std::string bytes, uint32_t entry_count)
    : bytes_(std::move(bytes)), entry_count_(entry_count) {}

std::unique_ptr<ResourcePack> ResourcePack::Load(const tasks::FilePath& path) {
  std::string bytes;
  if (!tasks::ReadFileToString(path, &bytes)) {
    TASKS_LOG(kError) << "cannot read the resource pack " << path.value();
    return nullptr;
  }
  return FromBytes(std::move(bytes), path.value());
}

std::unique_ptr<ResourcePack> ResourcePack::FromBytes(std::string bytes, std::string_view name) {
  const std::string fault = FindFault(bytes);
  if (!fault.empty()) {
    TASKS_LOG(kError) << "refusing the resource pack " << name << ": " << fault;
    return nullptr;
  }
  const uint32_t count = Read32At(bytes, 4);
  return std::unique_ptr<ResourcePack>(new ResourcePack(std::move(bytes), count));
}

uint32_t ResourcePack::Read32(size_t offset) const { return Read32At(bytes_, offset); }

// The table was checked sorted when the pack was made, so a binary search finds the entry.
std::optional<std::string_view> ResourcePack::Get(uint32_t identifier) const {
  uint32_t low = 0;
  uint32_t high = entry_count_;
  while (low < high) {
    const uint32_t middle = low + (high - low) / 2;
    const size_t entry = kHeaderSize + static_cast<size_t>(middle) * kEntrySize;
    const uint32_t found = Read32(entry);
    if (found < identifier) {
      low = middle + 1;
    } else if (found > identifier) {
      high = middle;
    } else {
      const uint32_t begin = Read32(entry + 4);
      // This is the next entry's offset, and the closing entry supplies it for the last resource.
      // Offsets 32 and 35 give 3 bytes starting at 32.
      const uint32_t end = Read32(entry + kEntrySize + 4);
      return std::string_view(bytes_).substr(begin, end - begin);
    }
  }
  return std::nullopt;
}

}  // namespace content
