// InputEvent: the fields that every input event record of the content engine shares: the
// event's type, its modifier flags and when it happened. Plain values, any thread.
#pragma once

#include <chrono>
#include <cstdint>

namespace content {

struct InputEvent {
  enum Type : int32_t {
    kUndefined = -1,
    kMouseDown = 0,
    kMouseUp = 1,
    kMouseMove = 2,
    kMouseEnter = 3,
    kMouseLeave = 4,
    kContextMenu = 5,
    kMouseWheel = 6,
    kRawKeyDown = 7,
    kKeyUp = 9,
    kChar = 10,
    kTouchStart = 28,
    kTouchMove = 29,
    kTouchEnd = 30,
    kTouchCancel = 31,
  };

  enum Modifiers : int32_t {
    kShiftKey = 1 << 0,
    kControlKey = 1 << 1,
    kAltKey = 1 << 2,
    kMetaKey = 1 << 3,
    kIsKeyPad = 1 << 4,
    kIsAutoRepeat = 1 << 5,
    kLeftButtonDown = 1 << 6,
    kMiddleButtonDown = 1 << 7,
    kRightButtonDown = 1 << 8,
    kCapsLockOn = 1 << 9,
    kNumLockOn = 1 << 10,
    kIsLeft = 1 << 11,
    kIsRight = 1 << 12,
    kIsComposing = 1 << 14,
  };

  int32_t type = kUndefined;
  int32_t modifiers = 0;
  std::chrono::steady_clock::time_point timestamp;
};

}  // namespace content
