// LocatedEvent: a toolkit input event at a position in the coordinates of the view that
// receives it, the base of mouse and gesture events. A handler marks an event it consumed as
// handled. A plain value, used on the main (user-interface) thread.
#pragma once

#include "platform/ui/events/event_type.h"
#include "platform/ui/geometry/geometry_operations.h"
#include "platform/ui/geometry/point_f.h"

namespace ui {

class LocatedEvent {
 public:
  [[nodiscard]] EventType type() const { return type_; }
  [[nodiscard]] const PointF& location_f() const { return location_; }
  // The location rounded down to whole pixels.
  [[nodiscard]] Point location() const { return ToFlooredPoint(location_); }
  void set_location(const PointF& location) { location_ = location; }

  [[nodiscard]] bool handled() const { return handled_; }
  void SetHandled() { handled_ = true; }

 protected:
  LocatedEvent(EventType type, const PointF& location) : type_(type), location_(location) {}

 private:
  EventType type_;
  PointF location_;
  bool handled_ = false;
};

}  // namespace ui
