// ViewTreeHost: what holds a tree of views on screen (a widget, or a test's stand-in) and
// what the views ask of it: where the tree stands on the screen, repainting, colours and the
// widget. The
// root view points at its host, which outlives the tree's link to it. Main thread.
#pragma once

#include "platform/ui/geometry/point.h"
#include "platform/ui/geometry/rect.h"
#include "platform/ui/graphics/color_provider.h"

namespace ui {

class Widget;

class ViewTreeHost {
 public:
  // Where the host's own coordinate (0, 0), which the root view's bounds are given in, lies
  // on the screen.
  [[nodiscard]] virtual Point GetScreenOrigin() const = 0;
  // Asks for `rect` (host coordinates) to be painted again soon.
  virtual void ScheduleRepaint(const Rect& rect) = 0;
  [[nodiscard]] virtual const ColorProvider& GetColorProvider() const {
    return ColorProvider::GetDefault();
  }
  // The widget that shows the tree, if the host is one.
  [[nodiscard]] virtual Widget* GetWidget() { return nullptr; }

 protected:
  ~ViewTreeHost() = default;
};

}  // namespace ui
