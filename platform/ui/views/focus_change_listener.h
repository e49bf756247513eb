// FocusChangeListener: told by the FocusManager whenever the keyboard focus moves to another
// native view. Main (user-interface) thread.
#pragma once

#include "platform/ui/events/native_view.h"

namespace ui {

class FocusChangeListener {
 public:
  virtual void OnNativeFocusChanged(NativeView focused_now) = 0;

 protected:
  ~FocusChangeListener() = default;
};

}  // namespace ui
