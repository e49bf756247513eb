// Arithmetic on points and rectangles that stays within the 32-bit range: sums saturate at
// the limits, and every rectangle made here is a BoundedRect. Any thread.
#pragma once

#include <cstdint>

#include "platform/ui/geometry/bounded_rect.h"
#include "platform/ui/geometry/insets.h"
#include "platform/ui/geometry/point.h"
#include "platform/ui/geometry/point_f.h"
#include "platform/ui/geometry/rect.h"
#include "platform/ui/geometry/rect_f.h"

namespace ui {

[[nodiscard]] int32_t ClampedAdd(int32_t a, int32_t b);
[[nodiscard]] int32_t ClampedSubtract(int32_t a, int32_t b);

// The point at the floors of the coordinates, each clamped to the 32-bit range; NaN gives 0.
[[nodiscard]] Point ToFlooredPoint(const PointF& point);

// The smallest integer rectangle holding `rect`: the origin rounded down, the far edges up.
// Every coordinate is clamped into the 32-bit range first, NaN counting as 0, and a negative
// or NaN extent as none.
[[nodiscard]] Rect ToEnclosingRect(const RectF& rect);

[[nodiscard]] int32_t RectRight(const Rect& rect);
[[nodiscard]] int32_t RectBottom(const Rect& rect);
[[nodiscard]] bool RectIsEmpty(const Rect& rect);
// True when the point lies inside (the far edges are outside).
[[nodiscard]] bool RectContains(const Rect& rect, const Point& point);

[[nodiscard]] Rect OffsetRect(const Rect& rect, int32_t dx, int32_t dy);
[[nodiscard]] Rect InsetRect(const Rect& rect, const Insets& insets);
// The overlap of the two; an empty rectangle at the origin when they do not overlap.
[[nodiscard]] Rect IntersectRects(const Rect& a, const Rect& b);
// The smallest rectangle holding both; an empty one does not count.
[[nodiscard]] Rect UnionRects(const Rect& a, const Rect& b);

}  // namespace ui
