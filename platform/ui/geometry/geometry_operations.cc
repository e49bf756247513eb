#include "platform/ui/geometry/geometry_operations.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

namespace ui {

namespace {

constexpr int64_t kMin = std::numeric_limits<int32_t>::min();
constexpr int64_t kMax = std::numeric_limits<int32_t>::max();

int32_t Clamp(int64_t value) { return static_cast<int32_t>(std::clamp(value, kMin, kMax)); }

// NaN counts as 0; everything else is clamped into the 32-bit range.
double ClampToRange(double value) {
  if (std::isnan(value)) return 0;
  return std::clamp(value, static_cast<double>(kMin), static_cast<double>(kMax));
}

int32_t FloorToInt(double value) { return static_cast<int32_t>(ClampToRange(std::floor(value))); }

int32_t CeilToInt(double value) { return static_cast<int32_t>(ClampToRange(std::ceil(value))); }

// The enclosing span [floor(origin), ceil(origin + extent)] as an origin and a length.
std::pair<int32_t, int32_t> EnclosingSpan(float origin, float extent) {
  const int32_t start = FloorToInt(origin);
  if (!(extent > 0)) return {start, 0};  // negative or NaN
  const int32_t end = CeilToInt(ClampToRange(origin) + ClampToRange(extent));
  return {start, Clamp(int64_t{end} - start)};
}

}  // namespace

Point ToFlooredPoint(const PointF& point) {
  return Point{FloorToInt(point.x), FloorToInt(point.y)};
}

Rect ToEnclosingRect(const RectF& rect) {
  const auto [x, width] = EnclosingSpan(rect.x, rect.width);
  const auto [y, height] = EnclosingSpan(rect.y, rect.height);
  return BoundedRect({x, y}, {width, height});
}

int32_t ClampedAdd(int32_t a, int32_t b) { return Clamp(int64_t{a} + b); }

int32_t ClampedSubtract(int32_t a, int32_t b) { return Clamp(int64_t{a} - b); }

int32_t RectRight(const Rect& rect) { return ClampedAdd(rect.x, rect.width); }

int32_t RectBottom(const Rect& rect) { return ClampedAdd(rect.y, rect.height); }

bool RectIsEmpty(const Rect& rect) { return rect.size().IsEmpty(); }

bool RectContains(const Rect& rect, const Point& point) {
  return point.x >= rect.x && point.x < RectRight(rect) && point.y >= rect.y &&
         point.y < RectBottom(rect);
}

Rect OffsetRect(const Rect& rect, int32_t dx, int32_t dy) {
  return BoundedRect({ClampedAdd(rect.x, dx), ClampedAdd(rect.y, dy)}, {rect.width, rect.height});
}

Rect InsetRect(const Rect& rect, const Insets& insets) {
  const int64_t width = int64_t{rect.width} - insets.left - insets.right;
  const int64_t height = int64_t{rect.height} - insets.top - insets.bottom;
  return BoundedRect({ClampedAdd(rect.x, insets.left), ClampedAdd(rect.y, insets.top)},
                     {Clamp(width), Clamp(height)});
}

Rect IntersectRects(const Rect& a, const Rect& b) {
  const int32_t left = std::max(a.x, b.x);
  const int32_t top = std::max(a.y, b.y);
  const int32_t right = std::min(RectRight(a), RectRight(b));
  const int32_t bottom = std::min(RectBottom(a), RectBottom(b));
  if (left >= right || top >= bottom) return Rect{};
  return BoundedRect({left, top}, {Clamp(int64_t{right} - left), Clamp(int64_t{bottom} - top)});
}

Rect UnionRects(const Rect& a, const Rect& b) {
  if (RectIsEmpty(a)) return b;
  if (RectIsEmpty(b)) return a;
  const int32_t left = std::min(a.x, b.x);
  const int32_t top = std::min(a.y, b.y);
  const int64_t right = std::max(RectRight(a), RectRight(b));
  const int64_t bottom = std::max(RectBottom(a), RectBottom(b));
  return BoundedRect({left, top}, {Clamp(right - left), Clamp(bottom - top)});
}

}  // namespace ui
