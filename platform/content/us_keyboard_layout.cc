/*
 * Answers key lookups from one constant table: the physical key for a Windows virtual-key code,
 * the DOM code text of a key, and the DOM key it gives under modifiers. A caller can turn a
 * virtual-key code into a DomCode first and pass that to the other two functions, which find the
 * row again by its USB code. The round trip works because the DomCode handed out is the row's USB
 * code cast to the enum. No state is kept besides the table, so calls need no order and no
 * locking.
 */
#include "platform/content/us_keyboard_layout.h"

#include <algorithm>
#include <iterator>

#include "platform/content/input_event.h"

namespace content {
namespace {

// One row ties together the numbers and names of a physical key. Its text views point at string
// literals, so a view taken from a row stays valid for the whole run.
struct LayoutKey {
  int32_t windows_key_code;
  // Doubles as the numeric value of the key's DomCode, since the code casts between the two in
  // both directions. A new row must use the value that DomCode has for that key.
  uint32_t usb_code;
  std::string_view code_text;
  // The characters typed without and with Shift; 0 for a key that types none, which has a name.
  char16_t character;
  // Equal to `character` where Shift makes no difference: Numpad1 gives '1' either way, while
  // Digit1 gives '1' or '!'.
  char16_t shifted_character;
  std::string_view key_name;
};

// Searched from the front by Windows code or by USB code, so both must stay unique: of two rows
// sharing a code, the later would never be found. The searches do not depend on the rows being
// sorted. A row fills either both characters or `key_name`, because a zero `character` alone
// decides which is read. Letter rows keep the lower-case form in `character`, which IsLetter
// relies on.
constexpr LayoutKey kLayout[] = {
    {0x08, 0x07002A, "Backspace", 0, 0, "Backspace"},
    {0x09, 0x07002B, "Tab", 0, 0, "Tab"},
    {0x0D, 0x070028, "Enter", 0, 0, "Enter"},
    {0x10, 0x0700E1, "ShiftLeft", 0, 0, "Shift"},
    {0x11, 0x0700E0, "ControlLeft", 0, 0, "Control"},
    {0x12, 0x0700E2, "AltLeft", 0, 0, "Alt"},
    {0x14, 0x070039, "CapsLock", 0, 0, "CapsLock"},
    {0x1B, 0x070029, "Escape", 0, 0, "Escape"},
    {0x20, 0x07002C, "Space", u' ', u' ', {}},
    {0x21, 0x07004B, "PageUp", 0, 0, "PageUp"},
    {0x22, 0x07004E, "PageDown", 0, 0, "PageDown"},
    {0x23, 0x07004D, "End", 0, 0, "End"},
    {0x24, 0x07004A, "Home", 0, 0, "Home"},
    {0x25, 0x070050, "ArrowLeft", 0, 0, "ArrowLeft"},
    {0x26, 0x070052, "ArrowUp", 0, 0, "ArrowUp"},
    {0x27, 0x07004F, "ArrowRight", 0, 0, "ArrowRight"},
    {0x28, 0x070051, "ArrowDown", 0, 0, "ArrowDown"},
    {0x2C, 0x070046, "PrintScreen", 0, 0, "PrintScreen"},
    {0x2D, 0x070049, "Insert", 0, 0, "Insert"},
    {0x2E, 0x07004C, "Delete", 0, 0, "Delete"},
    {0x30, 0x070027, "Digit0", u'0', u')', {}},
    {0x31, 0x07001E, "Digit1", u'1', u'!', {}},
    {0x32, 0x07001F, "Digit2", u'2', u'@', {}},
    {0x33, 0x070020, "Digit3", u'3', u'#', {}},
    {0x34, 0x070021, "Digit4", u'4', u'$', {}},
    {0x35, 0x070022, "Digit5", u'5', u'%', {}},
    {0x36, 0x070023, "Digit6", u'6', u'^', {}},
    {0x37, 0x070024, "Digit7", u'7', u'&', {}},
    {0x38, 0x070025, "Digit8", u'8', u'*', {}},
    {0x39, 0x070026, "Digit9", u'9', u'(', {}},
    {0x41, 0x070004, "KeyA", u'a', u'A', {}},
    {0x42, 0x070005, "KeyB", u'b', u'B', {}},
    {0x43, 0x070006, "KeyC", u'c', u'C', {}},
    {0x44, 0x070007, "KeyD", u'd', u'D', {}},
    {0x45, 0x070008, "KeyE", u'e', u'E', {}},
    {0x46, 0x070009, "KeyF", u'f', u'F', {}},
    {0x47, 0x07000A, "KeyG", u'g', u'G', {}},
    {0x48, 0x07000B, "KeyH", u'h', u'H', {}},
    {0x49, 0x07000C, "KeyI", u'i', u'I', {}},
    {0x4A, 0x07000D, "KeyJ", u'j', u'J', {}},
    {0x4B, 0x07000E, "KeyK", u'k', u'K', {}},
    {0x4C, 0x07000F, "KeyL", u'l', u'L', {}},
    {0x4D, 0x070010, "KeyM", u'm', u'M', {}},
    {0x4E, 0x070011, "KeyN", u'n', u'N', {}},
    {0x4F, 0x070012, "KeyO", u'o', u'O', {}},
    {0x50, 0x070013, "KeyP", u'p', u'P', {}},
    {0x51, 0x070014, "KeyQ", u'q', u'Q', {}},
    {0x52, 0x070015, "KeyR", u'r', u'R', {}},
    {0x53, 0x070016, "KeyS", u's', u'S', {}},
    {0x54, 0x070017, "KeyT", u't', u'T', {}},
    {0x55, 0x070018, "KeyU", u'u', u'U', {}},
    {0x56, 0x070019, "KeyV", u'v', u'V', {}},
    {0x57, 0x07001A, "KeyW", u'w', u'W', {}},
    {0x58, 0x07001B, "KeyX", u'x', u'X', {}},
    {0x59, 0x07001C, "KeyY", u'y', u'Y', {}},
    {0x5A, 0x07001D, "KeyZ", u'z', u'Z', {}},
    {0x5B, 0x0700E3, "MetaLeft", 0, 0, "Meta"},
    {0x60, 0x070062, "Numpad0", u'0', u'0', {}},
    {0x61, 0x070059, "Numpad1", u'1', u'1', {}},
    {0x62, 0x07005A, "Numpad2", u'2', u'2', {}},
    {0x63, 0x07005B, "Numpad3", u'3', u'3', {}},
    {0x64, 0x07005C, "Numpad4", u'4', u'4', {}},
    {0x65, 0x07005D, "Numpad5", u'5', u'5', {}},
    {0x66, 0x07005E, "Numpad6", u'6', u'6', {}},
    {0x67, 0x07005F, "Numpad7", u'7', u'7', {}},
    {0x68, 0x070060, "Numpad8", u'8', u'8', {}},
    {0x69, 0x070061, "Numpad9", u'9', u'9', {}},
    {0x6A, 0x070055, "NumpadMultiply", u'*', u'*', {}},
    {0x6B, 0x070057, "NumpadAdd", u'+', u'+', {}},
    {0x6D, 0x070056, "NumpadSubtract", u'-', u'-', {}},
    {0x6E, 0x070063, "NumpadDecimal", u'.', u'.', {}},
    {0x6F, 0x070054, "NumpadDivide", u'/', u'/', {}},
    {0x70, 0x07003A, "F1", 0, 0, "F1"},
    {0x71, 0x07003B, "F2", 0, 0, "F2"},
    {0x72, 0x07003C, "F3", 0, 0, "F3"},
    {0x73, 0x07003D, "F4", 0, 0, "F4"},
    {0x74, 0x07003E, "F5", 0, 0, "F5"},
    {0x75, 0x07003F, "F6", 0, 0, "F6"},
    {0x76, 0x070040, "F7", 0, 0, "F7"},
    {0x77, 0x070041, "F8", 0, 0, "F8"},
    {0x78, 0x070042, "F9", 0, 0, "F9"},
    {0x79, 0x070043, "F10", 0, 0, "F10"},
    {0x7A, 0x070044, "F11", 0, 0, "F11"},
    {0x7B, 0x070045, "F12", 0, 0, "F12"},
    {0x7C, 0x070068, "F13", 0, 0, "F13"},
    {0x7D, 0x070069, "F14", 0, 0, "F14"},
    {0x7E, 0x07006A, "F15", 0, 0, "F15"},
    {0x7F, 0x07006B, "F16", 0, 0, "F16"},
    {0x80, 0x07006C, "F17", 0, 0, "F17"},
    {0x81, 0x07006D, "F18", 0, 0, "F18"},
    {0x82, 0x07006E, "F19", 0, 0, "F19"},
    {0x83, 0x07006F, "F20", 0, 0, "F20"},
    {0x84, 0x070070, "F21", 0, 0, "F21"},
    {0x85, 0x070071, "F22", 0, 0, "F22"},
    {0x86, 0x070072, "F23", 0, 0, "F23"},
    {0x87, 0x070073, "F24", 0, 0, "F24"},
    {0x90, 0x070053, "NumLock", 0, 0, "NumLock"},
    {0x91, 0x070047, "ScrollLock", 0, 0, "ScrollLock"},
    {0xAD, 0x07007F, "AudioVolumeMute", 0, 0, "AudioVolumeMute"},
    {0xAE, 0x070081, "AudioVolumeDown", 0, 0, "AudioVolumeDown"},
    {0xAF, 0x070080, "AudioVolumeUp", 0, 0, "AudioVolumeUp"},
    {0xB0, 0x0C00B5, "MediaTrackNext", 0, 0, "MediaTrackNext"},
    {0xB1, 0x0C00B6, "MediaTrackPrevious", 0, 0, "MediaTrackPrevious"},
    {0xB2, 0x0C00B7, "MediaStop", 0, 0, "MediaStop"},
    {0xB3, 0x0C00CD, "MediaPlayPause", 0, 0, "MediaPlayPause"},
    {0xBA, 0x070033, "Semicolon", u';', u':', {}},
    {0xBB, 0x07002E, "Equal", u'=', u'+', {}},
    {0xBC, 0x070036, "Comma", u',', u'<', {}},
    {0xBD, 0x07002D, "Minus", u'-', u'_', {}},
    {0xBE, 0x070037, "Period", u'.', u'>', {}},
    {0xBF, 0x070038, "Slash", u'/', u'?', {}},
    {0xC0, 0x070035, "Backquote", u'`', u'~', {}},
    {0xDB, 0x07002F, "BracketLeft", u'[', u'{', {}},
    {0xDC, 0x070031, "Backslash", u'\\', u'|', {}},
    {0xDD, 0x070030, "BracketRight", u']', u'}', {}},
    {0xDE, 0x070034, "Quote", u'\'', u'"', {}},
    {0xE1, 0x0700E6, "AltRight", 0, 0, "AltGraph"},
};

// Shared by the two lookups that start from a DomCode. The result points into the static table, so
// it never dangles; it is null when no row matches.
const LayoutKey* FindByCode(DomCode code) {
  if (code == DomCode::kNone) return nullptr;
  const auto found = std::find_if(
      std::begin(kLayout), std::end(kLayout),
      [&](const LayoutKey& key) { return key.usb_code == static_cast<uint32_t>(code); });
  return found == std::end(kLayout) ? nullptr : found;
}

// Meant for the unshifted character of a row, which is why upper case is not tested. Digits and
// punctuation fail the test, and so Caps Lock leaves them alone.
bool IsLetter(char16_t character) { return character >= u'a' && character <= u'z'; }

}  // namespace

// For example, 0x41 finds the KeyA row and returns 0x070004 as a DomCode. The codes 0x10, 0x11 and
// 0x12 give the left-hand Shift, Control and Alt keys.
DomCode UsLayoutDomCode(int32_t windows_key_code) {
  const auto found =
      std::find_if(std::begin(kLayout), std::end(kLayout),
                   [&](const LayoutKey& key) { return key.windows_key_code == windows_key_code; });
  return found == std::end(kLayout) ? DomCode::kNone : static_cast<DomCode>(found->usb_code);
}

// The returned view refers to a literal in the table, so callers may keep it without copying.
std::string_view DomCodeToText(DomCode code) {
  const LayoutKey* const key = FindByCode(code);
  return key == nullptr ? std::string_view() : key->code_text;
}

bool UsLayoutDomKey(DomCode code, int32_t modifiers, DomKey* out) {
  const LayoutKey* const key = FindByCode(code);
  if (key == nullptr) return false;
  // A named key ignores the modifiers: Tab with Shift held is still "Tab".
  if (key->character == 0) {
    *out = DomKey::Named(key->key_name);
    return true;
  }
  bool shifted = (modifiers & InputEvent::kShiftKey) != 0;
  // Caps Lock inverts Shift for letters instead of adding to it. KeyA gives 'A' with either one
  // alone, and 'a' with both or neither. Digit2 with Caps Lock stays '2', and becomes '@' only
  // with Shift.
  if (IsLetter(key->character) && (modifiers & InputEvent::kCapsLockOn) != 0) shifted = !shifted;
  *out = DomKey::Character(shifted ? key->shifted_character : key->character);
  return true;
}

}  // namespace content
