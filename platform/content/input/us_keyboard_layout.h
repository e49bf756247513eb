// The US keyboard layout: which physical key (DomCode) each Windows virtual-key code names,
// the DOM "code" text of those keys and the DOM "key" each gives. The layout covers every key
// that an accelerator or key name can name: letters, digits, punctuation, the keypad, F1 to
// F24, navigation, editing, lock, modifier and media keys. Any thread.
#pragma once

#include <cstdint>
#include <string_view>

#include "platform/content/input/dom_code.h"
#include "platform/content/input/dom_key.h"

namespace content {

// The virtual-key code of the main-block key that types `character`, or 0; `shifted` tells
// whether it takes Shift.
[[nodiscard]] int32_t UsLayoutKeyCodeForCharacter(char16_t character, bool* shifted);
// The key with that virtual-key code; kNone for a code the layout has no key for.
[[nodiscard]] DomCode UsLayoutDomCode(int32_t windows_key_code);
// The DOM code text ("KeyA", "Enter", "NumpadAdd"); empty for kNone and unknown codes.
[[nodiscard]] std::string_view DomCodeToText(DomCode code);
// The key that the code gives under `modifiers` (InputEvent flags: Shift, and Caps Lock for
// letters); false, `out` untouched, when the layout has none.
[[nodiscard]] bool UsLayoutDomKey(DomCode code, int32_t modifiers, DomKey* out);

}  // namespace content
