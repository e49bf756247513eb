// The geometry of the form-suggestion popup's rows: a one-pixel border around rows of 24
// pixels, each as wide as its value, its label and their padding. The popup's controller and
// anything that stands in for it in tests lay rows out through these functions, so the view
// always meets one geometry. Pure functions; any thread.
#pragma once

#include <cstdint>

#include "platform/ui/geometry/rect.h"

namespace host::suggestion_rows {

inline constexpr int kRowHeight = 24;
// The popup's border, on each side.
inline constexpr int kBorderThickness = 1;
// Space around a row's texts, and between a value and its label.
inline constexpr int kRowPadding = 10;
inline constexpr int kLabelSpacing = 23;

// A row's width for texts of these widths.
[[nodiscard]] int RowWidth(int value_width, int label_width, bool has_label);
// The popup's height for `line_count` rows.
[[nodiscard]] int PopupHeight(int line_count);
// Row `line` of a popup `popup_width` wide, in the popup's coordinates.
[[nodiscard]] ui::Rect RowBounds(int popup_width, int line);
// The row under `y` (in the popup's coordinates), kept within the rows; -1 without rows.
[[nodiscard]] int LineAtY(int line_count, int y);

}  // namespace host::suggestion_rows
