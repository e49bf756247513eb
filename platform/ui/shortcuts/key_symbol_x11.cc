/*
 * Turns a key code into the X key symbol that RequestGrabs looks up in the keyboard's table to
 * find the keycodes to grab, using one constant table and no shared state.
 */
#include "platform/ui/shortcuts/key_symbol_x11.h"

#include <X11/XF86keysym.h>
#include <X11/keysym.h>

#include "platform/ui/events/key_code.h"

namespace ui {
namespace {

// A run of `count` keys whose codes and symbols both rise by one from the first.
struct KeySymbolRun {
  int32_t first_code;
  // At least 1, and no longer than the stretch where codes and symbols rise in step; a longer run
  // would give later keys wrong symbols.
  int32_t count;
  // Letters start at the lower-case XK_a; Shift reaches the grab separately, as a modifier mask
  // from ToXModifiers.
  uint32_t first_symbol;
};

// Keys without an entry (the modifiers among them) have no symbol.
constexpr KeySymbolRun kKeySymbols[] = {
    {kKeyA, kLetterKeyCount, XK_a},
    {kKeyDigit0, kDigitKeyCount, XK_0},
    {kKeyNumpad0, kDigitKeyCount, XK_KP_0},
    {kKeyF1, kFunctionKeyCount, XK_F1},
    {kKeyBackspace, 1, XK_BackSpace},
    {kKeyTab, 1, XK_Tab},
    {kKeyReturn, 1, XK_Return},
    {kKeyCapsLock, 1, XK_Caps_Lock},
    {kKeyEscape, 1, XK_Escape},
    {kKeySpace, 1, XK_space},
    {kKeyPageUp, 1, XK_Prior},
    {kKeyPageDown, 1, XK_Next},
    {kKeyEnd, 1, XK_End},
    {kKeyHome, 1, XK_Home},
    {kKeyLeft, 1, XK_Left},
    {kKeyUp, 1, XK_Up},
    {kKeyRight, 1, XK_Right},
    {kKeyDown, 1, XK_Down},
    {kKeyPrintScreen, 1, XK_Print},
    {kKeyInsert, 1, XK_Insert},
    {kKeyDelete, 1, XK_Delete},
    {kKeyNumpadMultiply, 1, XK_KP_Multiply},
    {kKeyNumpadAdd, 1, XK_KP_Add},
    {kKeyNumpadSubtract, 1, XK_KP_Subtract},
    {kKeyNumpadDecimal, 1, XK_KP_Decimal},
    {kKeyNumpadDivide, 1, XK_KP_Divide},
    {kKeyNumLock, 1, XK_Num_Lock},
    {kKeyScrollLock, 1, XK_Scroll_Lock},
    {kKeyVolumeMute, 1, XF86XK_AudioMute},
    {kKeyVolumeDown, 1, XF86XK_AudioLowerVolume},
    {kKeyVolumeUp, 1, XF86XK_AudioRaiseVolume},
    {kKeyMediaNextTrack, 1, XF86XK_AudioNext},
    {kKeyMediaPreviousTrack, 1, XF86XK_AudioPrev},
    {kKeyMediaStop, 1, XF86XK_AudioStop},
    {kKeyMediaPlayPause, 1, XF86XK_AudioPlay},
    {kKeySemicolon, 1, XK_semicolon},
    {kKeyEqual, 1, XK_equal},
    {kKeyComma, 1, XK_comma},
    {kKeyMinus, 1, XK_minus},
    {kKeyPeriod, 1, XK_period},
    {kKeySlash, 1, XK_slash},
    {kKeyBackquote, 1, XK_grave},
    {kKeyBracketLeft, 1, XK_bracketleft},
    {kKeyBackslash, 1, XK_backslash},
    {kKeyBracketRight, 1, XK_bracketright},
    {kKeyQuote, 1, XK_apostrophe},
};

}  // namespace

uint32_t KeySymbolFromKeyCode(int32_t key_code) {
  // The first run that contains the code wins, so an overlapping later entry would be hidden.
  for (const KeySymbolRun& run : kKeySymbols) {
    if (key_code >= run.first_code && key_code < run.first_code + run.count) {
      // The range check keeps the offset from being negative, so the cast cannot wrap. A code two
      // above kKeyF1 gives XK_F1 + 2, which is XK_F3.
      return run.first_symbol + static_cast<uint32_t>(key_code - run.first_code);
    }
  }
  // RequestGrabs takes 0 as a refusal and returns before sending any grab.
  return 0;
}

}  // namespace ui
