// AXEventNotifier: the process-wide point through which views raise accessibility events,
// and where the platform's accessibility layer (and tests) listen to them. Created on first
// use and never destroyed; main (user-interface) thread only. Observers leave before they are
// destroyed.
#pragma once

#include "platform/ui/accessibility/ax_event_observer.h"
#include "platform/ui/base/observer_set.h"

namespace ui {

class AXEventNotifier {
 public:
  [[nodiscard]] static AXEventNotifier& Get();

  void AddObserver(AXEventObserver* observer) { observers_.Add(observer); }
  void RemoveObserver(AXEventObserver* observer) { observers_.Remove(observer); }

  void NotifyViewEvent(View& view, int event, AXNativeEvent native_event);

 private:
  AXEventNotifier() = default;

  ObserverSet<AXEventObserver> observers_;
};

}  // namespace ui
