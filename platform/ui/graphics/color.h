// Color: a colour as 32-bit ARGB, 8 bits a channel with alpha in the top byte, not
// premultiplied. A plain value; any thread.
#pragma once

#include <cstdint>

namespace ui {

using Color = uint32_t;

[[nodiscard]] constexpr Color ColorFromArgb(uint8_t a, uint8_t r, uint8_t g, uint8_t b) {
  return (Color{a} << 24) | (Color{r} << 16) | (Color{g} << 8) | Color{b};
}
[[nodiscard]] constexpr Color ColorFromRgb(uint8_t r, uint8_t g, uint8_t b) {
  return ColorFromArgb(0xFF, r, g, b);
}
[[nodiscard]] constexpr uint8_t ColorAlpha(Color color) { return (color >> 24) & 0xFF; }
[[nodiscard]] constexpr uint8_t ColorRed(Color color) { return (color >> 16) & 0xFF; }
[[nodiscard]] constexpr uint8_t ColorGreen(Color color) { return (color >> 8) & 0xFF; }
[[nodiscard]] constexpr uint8_t ColorBlue(Color color) { return color & 0xFF; }

}  // namespace ui
