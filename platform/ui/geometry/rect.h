// Rect: an integer rectangle, origin and extent in pixels. A plain value; any thread.
#pragma once

#include <cstdint>

#include "platform/ui/geometry/point.h"
#include "platform/ui/geometry/size.h"

namespace ui {

struct Rect {
  int32_t x = 0;
  int32_t y = 0;
  int32_t width = 0;
  int32_t height = 0;

  [[nodiscard]] Point origin() const { return {x, y}; }
  [[nodiscard]] Size size() const { return {width, height}; }

  friend bool operator==(const Rect&, const Rect&) = default;
};

}  // namespace ui
