/*
 * Answers key lookups from one constant table, kLayout, whose rows tie a Windows key code to a
 * physical key, its code text and what it types. Each lookup scans from the top and takes the
 * first match. The results chain: a character gives a key code, UsLayoutDomCode turns that into a
 * DomCode, and DomCodeToText and UsLayoutDomKey read the row of that code. For '?' this gives
 * kKeySlash with Shift, then 0x070038, then "Slash" and, under kShiftKey, '?' again.
 */
#include "platform/content/input/us_keyboard_layout.h"

#include <algorithm>
#include <iterator>

#include "platform/content/input/input_event.h"
#include "platform/ui/events/key_code.h"

namespace content {
namespace {

// A row is of one of two kinds: a typing key has both characters set and an empty key_name, any
// other key has both characters 0 and a key_name. UsLayoutDomKey tells them apart by `character`
// alone, so a name given to a typing key would never be used.
struct LayoutKey {
  int32_t windows_key_code;
  // The HID page is in the upper 16 bits and the usage in the lower: 0x0C00B5 is page 0x0C, usage
  // 0xB5. DomCode values are cast to and from this number unchanged.
  uint32_t usb_code;
  std::string_view code_text;
  // The characters typed without and with Shift; 0 for a key that types none, which has a name.
  char16_t character;
  // Equal to `character` where Shift makes no difference, as for Space and the keypad.
  char16_t shifted_character;
  // Points at a string literal, as DomKey needs: it keeps the view and does not copy the text.
  std::string_view key_name;
};

// Entries such as kKeyA + 2 rely on the ui constants of a group being consecutive. The HID codes
// cannot be computed that way and are written out: Digit0 comes after Digit9 (0x070027 after
// 0x070026), and F13 jumps to 0x070068 from F12's 0x070045. Shift, Control and Meta appear by
// their left key only, so their right-hand codes find no row; the right Alt key has its row under
// kKeyAltGr.
constexpr LayoutKey kLayout[] = {
    {ui::kKeyBackspace, 0x07002A, "Backspace", 0, 0, "Backspace"},
    {ui::kKeyTab, 0x07002B, "Tab", 0, 0, "Tab"},
    {ui::kKeyReturn, 0x070028, "Enter", 0, 0, "Enter"},
    {ui::kKeyShift, 0x0700E1, "ShiftLeft", 0, 0, "Shift"},
    {ui::kKeyControl, 0x0700E0, "ControlLeft", 0, 0, "Control"},
    {ui::kKeyAlt, 0x0700E2, "AltLeft", 0, 0, "Alt"},
    {ui::kKeyCapsLock, 0x070039, "CapsLock", 0, 0, "CapsLock"},
    {ui::kKeyEscape, 0x070029, "Escape", 0, 0, "Escape"},
    {ui::kKeySpace, 0x07002C, "Space", u' ', u' ', {}},
    {ui::kKeyPageUp, 0x07004B, "PageUp", 0, 0, "PageUp"},
    {ui::kKeyPageDown, 0x07004E, "PageDown", 0, 0, "PageDown"},
    {ui::kKeyEnd, 0x07004D, "End", 0, 0, "End"},
    {ui::kKeyHome, 0x07004A, "Home", 0, 0, "Home"},
    {ui::kKeyLeft, 0x070050, "ArrowLeft", 0, 0, "ArrowLeft"},
    {ui::kKeyUp, 0x070052, "ArrowUp", 0, 0, "ArrowUp"},
    {ui::kKeyRight, 0x07004F, "ArrowRight", 0, 0, "ArrowRight"},
    {ui::kKeyDown, 0x070051, "ArrowDown", 0, 0, "ArrowDown"},
    {ui::kKeyPrintScreen, 0x070046, "PrintScreen", 0, 0, "PrintScreen"},
    {ui::kKeyInsert, 0x070049, "Insert", 0, 0, "Insert"},
    {ui::kKeyDelete, 0x07004C, "Delete", 0, 0, "Delete"},
    {ui::kKeyDigit0, 0x070027, "Digit0", u'0', u')', {}},
    {ui::kKeyDigit0 + 1, 0x07001E, "Digit1", u'1', u'!', {}},
    {ui::kKeyDigit0 + 2, 0x07001F, "Digit2", u'2', u'@', {}},
    {ui::kKeyDigit0 + 3, 0x070020, "Digit3", u'3', u'#', {}},
    {ui::kKeyDigit0 + 4, 0x070021, "Digit4", u'4', u'$', {}},
    {ui::kKeyDigit0 + 5, 0x070022, "Digit5", u'5', u'%', {}},
    {ui::kKeyDigit0 + 6, 0x070023, "Digit6", u'6', u'^', {}},
    {ui::kKeyDigit0 + 7, 0x070024, "Digit7", u'7', u'&', {}},
    {ui::kKeyDigit0 + 8, 0x070025, "Digit8", u'8', u'*', {}},
    {ui::kKeyDigit0 + 9, 0x070026, "Digit9", u'9', u'(', {}},
    {ui::kKeyA, 0x070004, "KeyA", u'a', u'A', {}},
    {ui::kKeyA + 1, 0x070005, "KeyB", u'b', u'B', {}},
    {ui::kKeyA + 2, 0x070006, "KeyC", u'c', u'C', {}},
    {ui::kKeyA + 3, 0x070007, "KeyD", u'd', u'D', {}},
    {ui::kKeyA + 4, 0x070008, "KeyE", u'e', u'E', {}},
    {ui::kKeyA + 5, 0x070009, "KeyF", u'f', u'F', {}},
    {ui::kKeyA + 6, 0x07000A, "KeyG", u'g', u'G', {}},
    {ui::kKeyA + 7, 0x07000B, "KeyH", u'h', u'H', {}},
    {ui::kKeyA + 8, 0x07000C, "KeyI", u'i', u'I', {}},
    {ui::kKeyA + 9, 0x07000D, "KeyJ", u'j', u'J', {}},
    {ui::kKeyA + 10, 0x07000E, "KeyK", u'k', u'K', {}},
    {ui::kKeyA + 11, 0x07000F, "KeyL", u'l', u'L', {}},
    {ui::kKeyA + 12, 0x070010, "KeyM", u'm', u'M', {}},
    {ui::kKeyA + 13, 0x070011, "KeyN", u'n', u'N', {}},
    {ui::kKeyA + 14, 0x070012, "KeyO", u'o', u'O', {}},
    {ui::kKeyA + 15, 0x070013, "KeyP", u'p', u'P', {}},
    {ui::kKeyA + 16, 0x070014, "KeyQ", u'q', u'Q', {}},
    {ui::kKeyA + 17, 0x070015, "KeyR", u'r', u'R', {}},
    {ui::kKeyA + 18, 0x070016, "KeyS", u's', u'S', {}},
    {ui::kKeyA + 19, 0x070017, "KeyT", u't', u'T', {}},
    {ui::kKeyA + 20, 0x070018, "KeyU", u'u', u'U', {}},
    {ui::kKeyA + 21, 0x070019, "KeyV", u'v', u'V', {}},
    {ui::kKeyA + 22, 0x07001A, "KeyW", u'w', u'W', {}},
    {ui::kKeyA + 23, 0x07001B, "KeyX", u'x', u'X', {}},
    {ui::kKeyA + 24, 0x07001C, "KeyY", u'y', u'Y', {}},
    {ui::kKeyA + 25, 0x07001D, "KeyZ", u'z', u'Z', {}},
    {ui::kKeySuper, 0x0700E3, "MetaLeft", 0, 0, "Meta"},
    {ui::kKeyNumpad0, 0x070062, "Numpad0", u'0', u'0', {}},
    {ui::kKeyNumpad0 + 1, 0x070059, "Numpad1", u'1', u'1', {}},
    {ui::kKeyNumpad0 + 2, 0x07005A, "Numpad2", u'2', u'2', {}},
    {ui::kKeyNumpad0 + 3, 0x07005B, "Numpad3", u'3', u'3', {}},
    {ui::kKeyNumpad0 + 4, 0x07005C, "Numpad4", u'4', u'4', {}},
    {ui::kKeyNumpad0 + 5, 0x07005D, "Numpad5", u'5', u'5', {}},
    {ui::kKeyNumpad0 + 6, 0x07005E, "Numpad6", u'6', u'6', {}},
    {ui::kKeyNumpad0 + 7, 0x07005F, "Numpad7", u'7', u'7', {}},
    {ui::kKeyNumpad0 + 8, 0x070060, "Numpad8", u'8', u'8', {}},
    {ui::kKeyNumpad0 + 9, 0x070061, "Numpad9", u'9', u'9', {}},
    {ui::kKeyNumpadMultiply, 0x070055, "NumpadMultiply", u'*', u'*', {}},
    {ui::kKeyNumpadAdd, 0x070057, "NumpadAdd", u'+', u'+', {}},
    {ui::kKeyNumpadSubtract, 0x070056, "NumpadSubtract", u'-', u'-', {}},
    {ui::kKeyNumpadDecimal, 0x070063, "NumpadDecimal", u'.', u'.', {}},
    {ui::kKeyNumpadDivide, 0x070054, "NumpadDivide", u'/', u'/', {}},
    {ui::kKeyF1, 0x07003A, "F1", 0, 0, "F1"},
    {ui::kKeyF1 + 1, 0x07003B, "F2", 0, 0, "F2"},
    {ui::kKeyF1 + 2, 0x07003C, "F3", 0, 0, "F3"},
    {ui::kKeyF1 + 3, 0x07003D, "F4", 0, 0, "F4"},
    {ui::kKeyF1 + 4, 0x07003E, "F5", 0, 0, "F5"},
    {ui::kKeyF1 + 5, 0x07003F, "F6", 0, 0, "F6"},
    {ui::kKeyF1 + 6, 0x070040, "F7", 0, 0, "F7"},
    {ui::kKeyF1 + 7, 0x070041, "F8", 0, 0, "F8"},
    {ui::kKeyF1 + 8, 0x070042, "F9", 0, 0, "F9"},
    {ui::kKeyF1 + 9, 0x070043, "F10", 0, 0, "F10"},
    {ui::kKeyF1 + 10, 0x070044, "F11", 0, 0, "F11"},
    {ui::kKeyF1 + 11, 0x070045, "F12", 0, 0, "F12"},
    {ui::kKeyF1 + 12, 0x070068, "F13", 0, 0, "F13"},
    {ui::kKeyF1 + 13, 0x070069, "F14", 0, 0, "F14"},
    {ui::kKeyF1 + 14, 0x07006A, "F15", 0, 0, "F15"},
    {ui::kKeyF1 + 15, 0x07006B, "F16", 0, 0, "F16"},
    {ui::kKeyF1 + 16, 0x07006C, "F17", 0, 0, "F17"},
    {ui::kKeyF1 + 17, 0x07006D, "F18", 0, 0, "F18"},
    {ui::kKeyF1 + 18, 0x07006E, "F19", 0, 0, "F19"},
    {ui::kKeyF1 + 19, 0x07006F, "F20", 0, 0, "F20"},
    {ui::kKeyF1 + 20, 0x070070, "F21", 0, 0, "F21"},
    {ui::kKeyF1 + 21, 0x070071, "F22", 0, 0, "F22"},
    {ui::kKeyF1 + 22, 0x070072, "F23", 0, 0, "F23"},
    {ui::kKeyF1 + 23, 0x070073, "F24", 0, 0, "F24"},
    {ui::kKeyNumLock, 0x070053, "NumLock", 0, 0, "NumLock"},
    {ui::kKeyScrollLock, 0x070047, "ScrollLock", 0, 0, "ScrollLock"},
    {ui::kKeyVolumeMute, 0x07007F, "AudioVolumeMute", 0, 0, "AudioVolumeMute"},
    {ui::kKeyVolumeDown, 0x070081, "AudioVolumeDown", 0, 0, "AudioVolumeDown"},
    {ui::kKeyVolumeUp, 0x070080, "AudioVolumeUp", 0, 0, "AudioVolumeUp"},
    {ui::kKeyMediaNextTrack, 0x0C00B5, "MediaTrackNext", 0, 0, "MediaTrackNext"},
    {ui::kKeyMediaPreviousTrack, 0x0C00B6, "MediaTrackPrevious", 0, 0, "MediaTrackPrevious"},
    {ui::kKeyMediaStop, 0x0C00B7, "MediaStop", 0, 0, "MediaStop"},
    {ui::kKeyMediaPlayPause, 0x0C00CD, "MediaPlayPause", 0, 0, "MediaPlayPause"},
    {ui::kKeySemicolon, 0x070033, "Semicolon", u';', u':', {}},
    {ui::kKeyEqual, 0x07002E, "Equal", u'=', u'+', {}},
    {ui::kKeyComma, 0x070036, "Comma", u',', u'<', {}},
    {ui::kKeyMinus, 0x07002D, "Minus", u'-', u'_', {}},
    {ui::kKeyPeriod, 0x070037, "Period", u'.', u'>', {}},
    {ui::kKeySlash, 0x070038, "Slash", u'/', u'?', {}},
    {ui::kKeyBackquote, 0x070035, "Backquote", u'`', u'~', {}},
    {ui::kKeyBracketLeft, 0x07002F, "BracketLeft", u'[', u'{', {}},
    {ui::kKeyBackslash, 0x070031, "Backslash", u'\\', u'|', {}},
    {ui::kKeyBracketRight, 0x070030, "BracketRight", u']', u'}', {}},
    {ui::kKeyQuote, 0x070034, "Quote", u'\'', u'"', {}},
    {ui::kKeyAltGr, 0x0700E6, "AltRight", 0, 0, "AltGraph"},
};

// The returned row lives in the static table, so the pointer stays valid for the whole run.
const LayoutKey* FindByCode(DomCode code) {
  // No row has code 0, so this only saves a scan that would find nothing.
  if (code == DomCode::kNone) return nullptr;
  const auto found = std::find_if(
      std::begin(kLayout), std::end(kLayout),
      [&](const LayoutKey& key) { return key.usb_code == static_cast<uint32_t>(code); });
  return found == std::end(kLayout) ? nullptr : found;
}

// Tests lower case only, which is enough because it is given a row's unshifted character.
bool IsLetter(char16_t character) { return character >= u'a' && character <= u'z'; }

}  // namespace

// Both characters of a row are compared, so 'a' and 'A' give the same key code and differ only in
// `shifted`. `shifted` must not be null, and it is written only when a key is found.
int32_t UsLayoutKeyCodeForCharacter(char16_t character, bool* shifted) {
  // The keypad repeats characters of the main block, whose keys are the ones meant.
  const auto found =
      std::find_if(std::begin(kLayout), std::end(kLayout), [&](const LayoutKey& key) {
        // The test against 0 keeps a request for character 0 from matching Backspace, the first
        // row that types nothing. Without the keypad test '*' is still found at Digit8, which
        // stands earlier, but '+', '-', '.' and '/' would be found on the keypad, whose rows come
        // before the punctuation rows.
        return key.character != 0 && !key.code_text.starts_with("Numpad") &&
               (key.character == character || key.shifted_character == character);
      });
  // Returns with `*shifted` unchanged, so a caller should look at it only after a nonzero result.
  if (found == std::end(kLayout)) return 0;
  *shifted = found->character != character;
  return found->windows_key_code;
}

// The reverse of the table's first two columns: kKeyShift gives 0x0700E1, the left Shift key,
// since a key code that does not tell sides apart maps to the one row it has.
DomCode UsLayoutDomCode(int32_t windows_key_code) {
  const auto found =
      std::find_if(std::begin(kLayout), std::end(kLayout),
                   [&](const LayoutKey& key) { return key.windows_key_code == windows_key_code; });
  return found == std::end(kLayout) ? DomCode::kNone : static_cast<DomCode>(found->usb_code);
}

// The view refers to static text, so it may outlive the call.
std::string_view DomCodeToText(DomCode code) {
  const LayoutKey* const key = FindByCode(code);
  return key == nullptr ? std::string_view() : key->code_text;
}

bool UsLayoutDomKey(DomCode code, int32_t modifiers, DomKey* out) {
  const LayoutKey* const key = FindByCode(code);
  if (key == nullptr) return false;
  // A named key ignores the modifiers: Tab stays "Tab" with or without Shift.
  if (key->character == 0) {
    *out = DomKey::Named(key->key_name);
    return true;
  }
  // Of the modifier flags only Shift and Caps Lock count. Num Lock is not consulted, so Numpad7
  // gives '7' whether it is on or off.
  bool shifted = (modifiers & InputEvent::kShiftKey) != 0;
  // Caps Lock inverts Shift for letters instead of adding to it: KeyA gives 'A' with either one
  // and 'a' with both. Digit1 is no letter, so Caps Lock alone leaves it at '1' and Shift gives
  // '!'.
  if (IsLetter(key->character) && (modifiers & InputEvent::kCapsLockOn) != 0) shifted = !shifted;
  *out = DomKey::Character(shifted ? key->shifted_character : key->character);
  return true;
}

}  // namespace content
