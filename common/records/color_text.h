// Colour texts: a colour written as "#" and hexadecimal digits, turned into a 32-bit colour
// (0xAARRGGBB) and back. Stateless; any thread may call these.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace host {

using Color = uint32_t;

// What ParseHexColor gives for a text that is no colour. It is also opaque white, so a caller
// cannot tell "#ffffffff" from a bad text.
inline constexpr Color kInvalidColor = 0xFFFFFFFF;

// "#rgb", "#argb", "#rrggbb" or "#aarrggbb", digits in either case; the short forms double
// each digit and the forms without alpha are opaque.
[[nodiscard]] Color ParseHexColor(std::string_view text);

// "#rrggbb": alpha is dropped.
[[nodiscard]] std::string ColorToRGBHexString(Color color);
// Whether a colour's text starts with "#".
enum class HexPrefix { kNone, kHash };

// "rrggbbaa", with a leading "#" for HexPrefix::kHash: alpha comes last.
[[nodiscard]] std::string ColorToRGBAHexString(Color color, HexPrefix prefix);

}  // namespace host
