#include "views/suggestion_row_geometry.h"

#include <algorithm>
#include <limits>

#include "platform/ui/geometry/geometry_operations.h"

namespace host::suggestion_rows {
namespace {

int32_t ClampToInt32(int64_t value) {
  return static_cast<int32_t>(std::clamp<int64_t>(value, std::numeric_limits<int32_t>::min(),
                                                  std::numeric_limits<int32_t>::max()));
}

}  // namespace

int RowWidth(int value_width, int label_width, bool has_label) {
  return ClampToInt32(int64_t{value_width} + label_width + kRowPadding +
                      (has_label ? kLabelSpacing : 0));
}

int PopupHeight(int line_count) {
  return ClampToInt32(2 * int64_t{kBorderThickness} + int64_t{kRowHeight} * line_count);
}

ui::Rect RowBounds(int popup_width, int line) {
  const ui::Point origin{kBorderThickness,
                         ClampToInt32(kBorderThickness + int64_t{kRowHeight} * line)};
  return ui::BoundedRect(origin,
                         {ui::ClampedSubtract(popup_width, 2 * kBorderThickness), kRowHeight});
}

int LineAtY(int line_count, int y) {
  if (line_count <= 0) return -1;
  // The first line whose bottom edge, 1 + 24 × (line + 1), is at or below y.
  const int64_t above = int64_t{y} - kBorderThickness;
  const int64_t line = above <= kRowHeight ? 0 : (above + kRowHeight - 1) / kRowHeight - 1;
  return static_cast<int>(std::min<int64_t>(line, line_count - 1));
}

}  // namespace host::suggestion_rows
