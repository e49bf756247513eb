// WidgetObserver: told when an observed Widget moves or changes size, and when it closes.
// UI thread only. Observers leave before they are destroyed.
#pragma once

#include "platform/ui/geometry/rect.h"

namespace ui {

class Widget;

class WidgetObserver {
 public:
  virtual void OnWidgetBoundsChanged(Widget& widget, const Rect& new_bounds) {
    static_cast<void>(widget);
    static_cast<void>(new_bounds);
  }
  virtual void OnWidgetClosing(Widget& widget) { static_cast<void>(widget); }

 protected:
  ~WidgetObserver() = default;
};

}  // namespace ui
