// BoundedRect: the rectangle of an origin and a size, kept within the signed 32-bit range:
// each length at 0 or more and, where the origin coordinate is positive, at most 0x7FFFFFFF
// minus that coordinate, so that origin plus length never overflows. Pure; any thread.
#pragma once

#include <cstdint>
#include <limits>

#include "platform/ui/geometry/point.h"
#include "platform/ui/geometry/rect.h"
#include "platform/ui/geometry/size.h"

namespace ui {

[[nodiscard]] constexpr int32_t BoundedLength(int32_t origin, int32_t length) {
  if (length < 0) return 0;
  if (origin > 0 && length > std::numeric_limits<int32_t>::max() - origin) {
    return std::numeric_limits<int32_t>::max() - origin;
  }
  return length;
}

[[nodiscard]] constexpr Rect BoundedRect(Point origin, Size size) {
  return Rect{origin.x, origin.y, BoundedLength(origin.x, size.width),
              BoundedLength(origin.y, size.height)};
}

}  // namespace ui
