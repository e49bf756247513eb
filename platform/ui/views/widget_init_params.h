// WidgetInitParams: what a Widget is made as. A frame window is owned by the object that
// made it; a popup stands over its parent's window and, once closed, deletes itself and its
// delegate (WidgetOwnership::kOwnsItself). A plain value; UI thread.
#pragma once

#include "platform/ui/events/native_view.h"

namespace ui {

class WidgetDelegate;

enum class WidgetType : int {
  kWindow = 0,
  kPopup = 3,
};

enum class WidgetOwnership : int {
  kOwnedByCreator = 1,
  kOwnsItself = 2,
};

struct WidgetInitParams {
  WidgetType type = WidgetType::kWindow;
  WidgetDelegate* delegate = nullptr;
  // The window the widget stands over; none for a top-level frame window.
  NativeView parent = kNullNativeView;
  // A widget that accepts no events drops the mouse, touch and key input it is given.
  bool accept_events = true;
  WidgetOwnership ownership = WidgetOwnership::kOwnedByCreator;
};

}  // namespace ui
