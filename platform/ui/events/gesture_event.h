// GestureEvent: a touch gesture (tap, scroll, fling; the kEventGesture* types) at a
// position. A plain value; main thread.
#pragma once

#include "platform/ui/events/located_event.h"

namespace ui {

class GestureEvent final : public LocatedEvent {
 public:
  GestureEvent(EventType type, const PointF& location) : LocatedEvent(type, location) {}
};

}  // namespace ui
