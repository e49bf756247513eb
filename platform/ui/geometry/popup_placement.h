// Placement of a popup beside the element it serves (a form field), in screen coordinates,
// within the container it should stay in (the bounds on screen of the view it is shown over).
// Pure; any thread.
#pragma once

#include "platform/ui/base/text_direction.h"
#include "platform/ui/geometry/rect.h"
#include "platform/ui/geometry/size.h"

namespace ui {

enum class PopupAlignment : int {
  kStartEdge = 0,
  kCentered = 1,
};

// The popup's rectangle for `desired` size. Vertically: below the element when it fits
// between the element's bottom and the container's bottom, else above when it fits between
// the container's top and the element's top, else on the side with more room, cut to that
// room. Horizontally: kStartEdge puts the popup's start edge (the left, or the right when
// right to left) at the element's, kCentered centres it on the element; then the popup is
// moved to stay within the container, or, when wider than the container, takes the
// container's width from its start edge. Sums saturate.
[[nodiscard]] Rect CalculatePopupBounds(const Size& desired, const Rect& container,
                                        const Rect& element, TextDirection direction,
                                        PopupAlignment alignment);

// The second step for centred popups: centres the popup on the part of the element that the
// container shows (`element_in_container` is in the container's own coordinates), kept
// within the container as above, when the element is only partly visible; otherwise, or when
// none of it is visible, the popup stays where it is.
void CenterPopupOnVisibleElement(Rect* popup, int desired_width, const Rect& container,
                                 const Rect& element_in_container, TextDirection direction);

}  // namespace ui
