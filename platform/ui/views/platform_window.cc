/*
 * Converts layout sizes to device pixels, each side on its own.
 */
#include "platform/ui/views/platform_window.h"

#include <cmath>
#include <limits>

namespace ui {
namespace {

int32_t Scale(int32_t length, double scale) {
  const double scaled = std::round(length * scale);
  // Converting a double outside the int32_t range is undefined, so such values saturate first.
  // Halves round away from zero: 3 at scale 1.5 is 4.5 and gives 5.
  if (scaled >= std::numeric_limits<int32_t>::max()) return std::numeric_limits<int32_t>::max();
  if (scaled <= std::numeric_limits<int32_t>::min()) return std::numeric_limits<int32_t>::min();
  return static_cast<int32_t>(scaled);
}

}  // namespace

Size PlatformWindow::ToDevicePixels(Size size) const {
  return Size{Scale(size.width, scale_factor_), Scale(size.height, scale_factor_)};
}

}  // namespace ui
