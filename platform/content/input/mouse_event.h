// MouseEvent: a mouse button, move, enter or leave event: the button, the position in the
// view and on the screen, the movement since the last event and the click count. Plain
// values, any thread.
#pragma once

#include <cstdint>

#include "platform/content/input/input_event.h"

namespace content {

struct MouseEvent : InputEvent {
  enum Button : int32_t { kLeft = 0, kMiddle = 1, kRight = 2 };

  int32_t button = kLeft;
  float position_x = 0;
  float position_y = 0;
  float screen_x = 0;
  float screen_y = 0;
  int32_t movement_x = 0;
  int32_t movement_y = 0;
  int32_t click_count = 0;
};

}  // namespace content
