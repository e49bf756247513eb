// DragController: decides for a view whether a mouse drag that starts on it may become a
// drag-and-drop operation. A view without one never starts such a drag. Main thread.
#pragma once

#include "platform/ui/geometry/point.h"

namespace ui {

class View;

class DragController {
 public:
  // `press` is where the button went down, `current` where the mouse is now, in the view's
  // coordinates.
  virtual bool CanStartDragForView(View& sender, const Point& press, const Point& current) = 0;

 protected:
  ~DragController() = default;
};

}  // namespace ui
