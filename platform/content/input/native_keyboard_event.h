// NativeKeyboardEvent: a keyboard event as it travels through the host, with the flag that
// tells the host to leave it to the page instead of matching it against its own shortcuts.
// Plain values, any thread.
#pragma once

#include "platform/content/input/keyboard_event.h"

namespace content {

struct NativeKeyboardEvent {
  KeyboardEvent event;
  bool skip_in_host = false;
};

}  // namespace content
