#include "platform/ui/geometry/popup_placement.h"

#include <algorithm>
#include <cstdint>
#include <utility>

#include "platform/ui/geometry/geometry_operations.h"

namespace ui {

namespace {

// The popup's x for `width`, moved to stay within the container; a popup wider than the
// container takes its width from its start edge.
std::pair<int32_t, int32_t> KeepWithin(int64_t x, int32_t width, const Rect& container,
                                       TextDirection direction) {
  if (width >= container.width) {
    return {direction == TextDirection::kRightToLeft
                ? ClampedSubtract(RectRight(container), container.width)
                : container.x,
            container.width};
  }
  const int64_t lowest = container.x;
  const int64_t highest = int64_t{RectRight(container)} - width;
  return {static_cast<int32_t>(std::clamp(x, lowest, highest)), width};
}

int64_t CenteredX(const Rect& on, int32_t width) {
  return int64_t{on.x} + (int64_t{on.width} - width) / 2;
}

}  // namespace

Rect CalculatePopupBounds(const Size& desired, const Rect& container, const Rect& element,
                          TextDirection direction, PopupAlignment alignment) {
  const int32_t desired_width = std::max(desired.width, 0);
  const int32_t desired_height = std::max(desired.height, 0);

  const int64_t room_below = int64_t{RectBottom(container)} - RectBottom(element);
  const int64_t room_above = int64_t{element.y} - container.y;
  int32_t y;
  int32_t height = desired_height;
  if (desired_height <= room_below) {
    y = RectBottom(element);
  } else if (desired_height <= room_above) {
    y = ClampedSubtract(element.y, desired_height);
  } else if (room_below >= room_above) {
    height = static_cast<int32_t>(std::max<int64_t>(room_below, 0));
    y = RectBottom(element);
  } else {
    height = static_cast<int32_t>(std::max<int64_t>(room_above, 0));
    y = ClampedSubtract(element.y, height);
  }

  int64_t x;
  if (alignment == PopupAlignment::kCentered) {
    x = CenteredX(element, desired_width);
  } else {
    x = direction == TextDirection::kRightToLeft ? int64_t{RectRight(element)} - desired_width
                                                 : element.x;
  }
  const auto [kept_x, width] = KeepWithin(x, desired_width, container, direction);
  return BoundedRect({kept_x, y}, {width, height});
}

void CenterPopupOnVisibleElement(Rect* popup, int desired_width, const Rect& container,
                                 const Rect& element_in_container, TextDirection direction) {
  const Rect element = OffsetRect(element_in_container, container.x, container.y);
  const Rect visible = IntersectRects(element, container);
  if (RectIsEmpty(visible) || visible.width == element.width) return;
  const auto [x, width] = KeepWithin(CenteredX(visible, std::max(desired_width, 0)),
                                     std::max(desired_width, 0), container, direction);
  *popup = BoundedRect({x, popup->y}, {width, popup->height});
}

}  // namespace ui
