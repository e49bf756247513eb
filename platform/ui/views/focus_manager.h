// FocusManager: the process-wide record of which native view has the keyboard focus. The
// windowing code reports each focus change (OnNativeFocusChanged); listeners hear of every
// report. Created on first use and never destroyed; main (user-interface) thread only.
// Listeners leave before they are destroyed.
#pragma once

#include "platform/ui/base/observer_set.h"
#include "platform/ui/events/native_view.h"
#include "platform/ui/views/focus_change_listener.h"

namespace ui {

class FocusManager {
 public:
  [[nodiscard]] static FocusManager& Get();

  void AddFocusChangeListener(FocusChangeListener* listener) { listeners_.Add(listener); }
  void RemoveFocusChangeListener(FocusChangeListener* listener) { listeners_.Remove(listener); }

  void OnNativeFocusChanged(NativeView focused_now);
  [[nodiscard]] NativeView focused_native_view() const { return focused_; }

 private:
  FocusManager() = default;

  ObserverSet<FocusChangeListener> listeners_;
  NativeView focused_ = kNullNativeView;
};

}  // namespace ui
