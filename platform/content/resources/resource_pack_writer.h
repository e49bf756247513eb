// Writing resource packs in the format that ResourcePack reads (see resource_pack.h). Used by
// the build's pack tool and by tests. Pure; any thread.
#pragma once

#include <cstdint>
#include <map>
#include <string>

namespace content {

// The pack's bytes; empty when an identifier is the table's closing one or the pack would not
// fit the format's 32-bit offsets.
[[nodiscard]] std::string EncodeResourcePack(const std::map<uint32_t, std::string>& resources);

}  // namespace content
