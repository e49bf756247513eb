// SHA-256 digests and lower-case hexadecimal text. Any thread may call these.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace tasks {

inline constexpr size_t kSha256Length = 32;
using Sha256Digest = std::array<uint8_t, kSha256Length>;

[[nodiscard]] Sha256Digest Sha256(std::span<const uint8_t> data);
[[nodiscard]] Sha256Digest Sha256(std::string_view data);

// Two lower-case hex digits per byte.
[[nodiscard]] std::string HexEncode(std::span<const uint8_t> bytes);

}  // namespace tasks
