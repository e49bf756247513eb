// ColorProvider: the colours of the user interface, looked up by ColorId. The default
// provider holds the toolkit's light theme; a provider can be given other colours. An id that
// has no colour gives kPlaceholderColor, a loud pink that shows the gap on screen. The default
// is created on first use; main (user-interface) thread only.
#pragma once

#include <unordered_map>

#include "platform/ui/graphics/color.h"
#include "platform/ui/graphics/color_id.h"

namespace ui {

class ColorProvider {
 public:
  static constexpr Color kPlaceholderColor = ColorFromRgb(0xFF, 0x00, 0xD2);

  // A provider with the default theme's colours.
  ColorProvider();

  [[nodiscard]] static const ColorProvider& GetDefault();

  [[nodiscard]] Color GetColor(int id) const;
  void SetColor(int id, Color color) { colors_[id] = color; }

 private:
  std::unordered_map<int, Color> colors_;
};

}  // namespace ui
