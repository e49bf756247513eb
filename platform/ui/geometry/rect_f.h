// RectF: a rectangle in fractional pixels, as renderers report positions. It may hold any
// float, NaN and infinities included; ToEnclosingRect makes an integer rectangle of it. A
// plain value; any thread.
#pragma once

namespace ui {

struct RectF {
  float x = 0;
  float y = 0;
  float width = 0;
  float height = 0;

  friend bool operator==(const RectF&, const RectF&) = default;
};

}  // namespace ui
