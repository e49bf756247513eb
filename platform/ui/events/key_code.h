// KeyCode: the Windows virtual-key codes that accelerators, key names and keyboard events carry,
// by name. Letters, digits, keypad digits and function keys run in blocks, so a key of a block
// is its first code plus its place. Plain constants; any thread.
#pragma once

#include <cstdint>

namespace ui {

enum KeyCode : int32_t {
  kKeyBackspace = 0x08,
  kKeyTab = 0x09,
  kKeyReturn = 0x0D,
  kKeyShift = 0x10,
  kKeyControl = 0x11,
  kKeyAlt = 0x12,
  kKeyCapsLock = 0x14,
  kKeyEscape = 0x1B,
  kKeySpace = 0x20,
  kKeyPageUp = 0x21,
  kKeyPageDown = 0x22,
  kKeyEnd = 0x23,
  kKeyHome = 0x24,
  kKeyLeft = 0x25,
  kKeyUp = 0x26,
  kKeyRight = 0x27,
  kKeyDown = 0x28,
  kKeyPrintScreen = 0x2C,
  kKeyInsert = 0x2D,
  kKeyDelete = 0x2E,
  kKeyDigit0 = 0x30,   // to kKeyDigit0 + 9
  kKeyA = 0x41,        // to kKeyA + 25
  kKeySuper = 0x5B,    // the left Windows key
  kKeyNumpad0 = 0x60,  // to kKeyNumpad0 + 9
  kKeyNumpadMultiply = 0x6A,
  kKeyNumpadAdd = 0x6B,
  kKeyNumpadSubtract = 0x6D,
  kKeyNumpadDecimal = 0x6E,
  kKeyNumpadDivide = 0x6F,
  kKeyF1 = 0x70,  // to kKeyF1 + 23 (F24)
  kKeyNumLock = 0x90,
  kKeyScrollLock = 0x91,
  kKeyVolumeMute = 0xAD,
  kKeyVolumeDown = 0xAE,
  kKeyVolumeUp = 0xAF,
  kKeyMediaNextTrack = 0xB0,
  kKeyMediaPreviousTrack = 0xB1,
  kKeyMediaStop = 0xB2,
  kKeyMediaPlayPause = 0xB3,
  kKeySemicolon = 0xBA,
  kKeyEqual = 0xBB,
  kKeyComma = 0xBC,
  kKeyMinus = 0xBD,
  kKeyPeriod = 0xBE,
  kKeySlash = 0xBF,
  kKeyBackquote = 0xC0,
  kKeyBracketLeft = 0xDB,
  kKeyBackslash = 0xDC,
  kKeyBracketRight = 0xDD,
  kKeyQuote = 0xDE,
  kKeyAltGr = 0xE1,
};

inline constexpr int kDigitKeyCount = 10;
inline constexpr int kLetterKeyCount = 26;
inline constexpr int kFunctionKeyCount = 24;

}  // namespace ui
