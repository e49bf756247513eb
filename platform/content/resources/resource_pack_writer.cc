/*
 * Lays out the header, the table and then the data in one pass each. The map iterates in ascending
 * order of unique identifiers, which gives the strictly increasing table the reader requires.
 */
#include "platform/content/resources/resource_pack_writer.h"

#include "platform/content/resources/resource_pack.h"

namespace content {
namespace {

void Append32(std::string& out, uint64_t value) {
  for (int shift = 0; shift < 32; shift += 8) out.push_back(static_cast<char>(value >> shift));
}

}  // namespace

std::string EncodeResourcePack(const std::map<uint32_t, std::string>& resources) {
  if (resources.contains(ResourcePack::kTableEndIdentifier)) return std::string();
  uint64_t offset = 8 + (resources.size() + 1) * 8;
  uint64_t total = offset;
  for (const auto& [identifier, data] : resources) total += data.size();
  // Bounds every offset and the count, so Append32 drops no set bits. Resources of 2 and 0 bytes
  // get offsets 32 and 34, and the table closes with 34.
  if (total > UINT32_MAX) return std::string();
  std::string out;
  out.reserve(total);
  Append32(out, ResourcePack::kVersion);
  Append32(out, resources.size());
  for (const auto& [identifier, data] : resources) {
    Append32(out, identifier);
    Append32(out, offset);
    offset += data.size();
  }
  Append32(out, ResourcePack::kTableEndIdentifier);
  Append32(out, offset);
  for (const auto& [identifier, data] : resources) out += data;
  return out;
}

}  // namespace content
