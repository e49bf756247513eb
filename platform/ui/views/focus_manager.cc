/*
 * Records the focused native view and passes each report on to the listeners.
 */
#include "platform/ui/views/focus_manager.h"

namespace ui {

FocusManager& FocusManager::Get() {
  static FocusManager* const manager = new FocusManager();
  return *manager;
}

void FocusManager::OnNativeFocusChanged(NativeView focused_now) {
  // Stored first, so a listener that asks focused_native_view() gets the new view.
  focused_ = focused_now;
  listeners_.Notify(
      [&](FocusChangeListener& listener) { listener.OnNativeFocusChanged(focused_now); });
}

}  // namespace ui
