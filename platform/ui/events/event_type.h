// The kinds of toolkit input events, by number, and the flags of mouse events. The numbers are
// fixed: handlers may compare them as plain integers.
#pragma once

namespace ui {

enum EventType : int {
  kEventUnknown = 0,
  kEventMousePressed = 1,
  kEventMouseDragged = 2,
  kEventMouseReleased = 3,
  kEventMouseMoved = 4,
  kEventMouseEntered = 5,
  kEventMouseExited = 6,
  kEventGestureTapDown = 16,
  kEventGestureTap = 17,
  kEventGestureScrollBegin = 18,
  kEventGestureScrollEnd = 19,
  kEventGestureScrollUpdate = 20,
  kEventGestureTapCancel = 21,
  kEventGestureFlingStart = 35,
};

// The mouse buttons held down during a mouse event.
enum MouseButtonFlags : int {
  kEventFlagLeftMouseButton = 0x400,
  kEventFlagMiddleMouseButton = 0x800,
  kEventFlagRightMouseButton = 0x1000,
  kEventFlagBackMouseButton = 0x2000,
  kEventFlagForwardMouseButton = 0x4000,
};
inline constexpr int kMouseButtonFlagsMask = 0x7C00;

}  // namespace ui
