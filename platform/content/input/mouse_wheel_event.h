// MouseWheelEvent: a mouse event with the wheel's scroll deltas, ticks, acceleration and the
// unit the deltas are in. Plain values, any thread.
#pragma once

#include <cstdint>

#include "platform/content/input/mouse_event.h"

namespace content {

struct MouseWheelEvent : MouseEvent {
  enum DeltaUnits : uint8_t { kPrecisePixel = 0, kPixel = 1, kLine = 2, kPage = 3 };

  float delta_x = 0;
  float delta_y = 0;
  float wheel_ticks_x = 0;
  float wheel_ticks_y = 0;
  float acceleration_ratio_x = 1;
  float acceleration_ratio_y = 1;
  uint8_t delta_units = kPixel;
};

}  // namespace content
