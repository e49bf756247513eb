// The identifiers of the colours that the toolkit's ColorProvider knows. The numbers are
// fixed: callers keep and pass them as plain integers.
#pragma once

namespace ui {

enum ColorId : int {
  kColorPopupBorder = 2,
  kColorPopupBackground = 13,
  kColorPopupSelectedBackground = 14,
  kColorPopupText = 15,
  kColorPopupSecondaryText = 16,
};

}  // namespace ui
