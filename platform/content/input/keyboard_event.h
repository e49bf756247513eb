// KeyboardEvent: a key press, release or typed character: the Windows virtual-key code, the
// DOM code of the physical key, the DOM key it gives, and up to three UTF-16 units of text
// (zero-terminated). Plain values, any thread.
#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/content/input/dom_code.h"
#include "platform/content/input/dom_key.h"
#include "platform/content/input/input_event.h"

namespace content {

struct KeyboardEvent : InputEvent {
  static constexpr size_t kTextLength = 4;

  int32_t windows_key_code = 0;
  DomCode dom_code = DomCode::kNone;
  DomKey dom_key;
  char16_t text[kTextLength] = {};
  char16_t unmodified_text[kTextLength] = {};
};

}  // namespace content
