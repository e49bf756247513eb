#include "platform/ui/graphics/color_provider.h"

namespace ui {

ColorProvider::ColorProvider()
    : colors_{
          {kColorPopupBorder, ColorFromRgb(0xA0, 0xA4, 0xA8)},
          {kColorPopupBackground, ColorFromRgb(0xFF, 0xFF, 0xFF)},
          {kColorPopupSelectedBackground, ColorFromRgb(0xD3, 0xE3, 0xFD)},
          {kColorPopupText, ColorFromRgb(0x1F, 0x1F, 0x1F)},
          {kColorPopupSecondaryText, ColorFromRgb(0x5E, 0x5E, 0x5E)},
      } {}

const ColorProvider& ColorProvider::GetDefault() {
  static const ColorProvider* const provider = new ColorProvider();
  return *provider;
}

Color ColorProvider::GetColor(int id) const {
  const auto found = colors_.find(id);
  return found == colors_.end() ? kPlaceholderColor : found->second;
}

}  // namespace ui
