#include "platform/ui/accessibility/ax_event_notifier.h"

namespace ui {

AXEventNotifier& AXEventNotifier::Get() {
  static AXEventNotifier* const notifier = new AXEventNotifier();
  return *notifier;
}

void AXEventNotifier::NotifyViewEvent(View& view, int event, AXNativeEvent native_event) {
  observers_.Notify(
      [&](AXEventObserver& observer) { observer.OnViewEvent(view, event, native_event); });
}

}  // namespace ui
