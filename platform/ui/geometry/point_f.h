// PointF: a position in fractional pixels. A plain value; any thread.
#pragma once

namespace ui {

struct PointF {
  float x = 0;
  float y = 0;

  friend bool operator==(const PointF&, const PointF&) = default;
};

}  // namespace ui
