// MouseEvent: a mouse press, release, move, drag or exit, with the buttons held (flags,
// MouseButtonFlags) and the number of clicks in a row. A plain value; main thread.
#pragma once

#include "platform/ui/events/located_event.h"

namespace ui {

class MouseEvent final : public LocatedEvent {
 public:
  MouseEvent(EventType type, const PointF& location, int flags, int click_count = 1)
      : LocatedEvent(type, location), flags_(flags), click_count_(click_count) {}

  [[nodiscard]] int flags() const { return flags_; }
  [[nodiscard]] int button_flags() const { return flags_ & kMouseButtonFlagsMask; }
  [[nodiscard]] int click_count() const { return click_count_; }

 private:
  int flags_;
  int click_count_;
};

}  // namespace ui
