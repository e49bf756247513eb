/*
 * Turns key symbols into keycodes through a client-side table, then sends them to the server as
 * XTEST events, grabs or mapping changes. Requests are only queued by xcb, so the public calls end
 * in a flush, a checked request or a round trip. Keycode 0 stands for "no such key" throughout and
 * makes a call report false.
 */
#include "tests/support/xtest_keyboard.h"

#include <xcb/xtest.h>

#include <array>
#include <cstdlib>
#include <vector>

namespace host::testing {

XTestKeyboard::XTestKeyboard(const char* display) {
  int screen = 0;
  connection_ = xcb_connect(display, &screen);
  // xcb_connect returns an object even on failure, so the destructor disconnects it in either
  // case; symbols_ stays null, which IsConnected tests first.
  if (xcb_connection_has_error(connection_)) return;
  xcb_screen_iterator_t screens = xcb_setup_roots_iterator(xcb_get_setup(connection_));
  for (int i = 0; i < screen && screens.rem > 0; ++i) xcb_screen_next(&screens);
  root_ = screens.data->root;
  symbols_ = xcb_key_symbols_alloc(connection_);
}

XTestKeyboard::~XTestKeyboard() {
  if (symbols_ != nullptr) xcb_key_symbols_free(symbols_);
  xcb_disconnect(connection_);
}

bool XTestKeyboard::IsConnected() const {
  return symbols_ != nullptr && !xcb_connection_has_error(connection_);
}

// The library returns an allocated list ended by XCB_NO_SYMBOL, or null. The first keycode is used
// when several keys give the symbol.
xcb_keycode_t XTestKeyboard::KeycodeOf(uint32_t key) const {
  xcb_keycode_t* codes = xcb_key_symbols_get_keycode(symbols_, key);
  const xcb_keycode_t code = codes != nullptr ? codes[0] : 0;
  free(codes);
  return code == XCB_NO_SYMBOL ? 0 : code;
}

// True means the event was queued, not that the server has handled it.
bool XTestKeyboard::Send(uint8_t type, xcb_keycode_t keycode) {
  if (keycode == 0) return false;
  xcb_test_fake_input(connection_, type, keycode, XCB_CURRENT_TIME, XCB_NONE, 0, 0, 0);
  return true;
}

bool XTestKeyboard::Sync() {
  // The server handles one client's requests in order, so a reply to this harmless query proves
  // that everything before it is done.
  free(xcb_get_input_focus_reply(connection_, xcb_get_input_focus(connection_), nullptr));
  return !xcb_connection_has_error(connection_);
}

bool XTestKeyboard::Tap(uint32_t key, const std::vector<uint32_t>& modifiers) {
  if (!IsConnected()) return false;
  std::vector<xcb_keycode_t> held;
  bool ok = true;
  for (const uint32_t modifier : modifiers) {
    const xcb_keycode_t code = KeycodeOf(modifier);
    // Send stands before ok so that it runs even after an earlier failure. With an unmapped
    // modifier the key is still tapped, and Tap returns false.
    ok = Send(XCB_KEY_PRESS, code) && ok;
    held.push_back(code);
  }
  const xcb_keycode_t code = KeycodeOf(key);
  ok = Send(XCB_KEY_PRESS, code) && Send(XCB_KEY_RELEASE, code) && ok;
  // Releases in reverse order of pressing; a 0 in held is refused by Send, so nothing is released
  // that was never pressed.
  for (auto it = held.rbegin(); it != held.rend(); ++it) Send(XCB_KEY_RELEASE, *it);
  return Sync() && ok;
}

bool XTestKeyboard::Press(uint32_t key) {
  if (!IsConnected() || !Send(XCB_KEY_PRESS, KeycodeOf(key))) return false;
  return xcb_flush(connection_) > 0;
}

bool XTestKeyboard::Release(uint32_t key) {
  if (!IsConnected() || !Send(XCB_KEY_RELEASE, KeycodeOf(key))) return false;
  return xcb_flush(connection_) > 0;
}

bool XTestKeyboard::Grab(uint32_t key, uint16_t modifiers) {
  const xcb_keycode_t code = KeycodeOf(key);
  if (!IsConnected() || code == 0) return false;
  bool ok = true;
  // X matches a grab's modifiers exactly, lock keys included, so one shortcut takes four grabs.
  // For Control (0x4) the masks are 0x4, 0x6, 0x14 and 0x16.
  for (const uint16_t locks : std::array<uint16_t, 4>{0, XCB_MOD_MASK_LOCK, XCB_MOD_MASK_2,
                                                      XCB_MOD_MASK_LOCK | XCB_MOD_MASK_2}) {
    xcb_generic_error_t* error = xcb_request_check(
        connection_,
        xcb_grab_key_checked(connection_, 1, root_, static_cast<uint16_t>(modifiers | locks), code,
                             XCB_GRAB_MODE_ASYNC, XCB_GRAB_MODE_ASYNC));
    ok = ok && error == nullptr;
    free(error);
  }
  return ok;
}

bool XTestKeyboard::SwapKeys(uint32_t first, uint32_t second) {
  const xcb_keycode_t codes[2] = {KeycodeOf(first), KeycodeOf(second)};
  if (!IsConnected() || codes[0] == 0 || codes[1] == 0) return false;
  std::vector<xcb_keysym_t> symbols[2];
  uint8_t per_keycode = 0;
  // Both lists are read before either key is written; otherwise the second read would return
  // symbols already swapped.
  for (int i = 0; i < 2; ++i) {
    xcb_get_keyboard_mapping_reply_t* const reply = xcb_get_keyboard_mapping_reply(
        connection_, xcb_get_keyboard_mapping(connection_, codes[i], 1), nullptr);
    if (reply == nullptr) return false;
    const xcb_keysym_t* const begin = xcb_get_keyboard_mapping_keysyms(reply);
    symbols[i].assign(begin, begin + xcb_get_keyboard_mapping_keysyms_length(reply));
    per_keycode = reply->keysyms_per_keycode;
    free(reply);
  }
  for (int i = 0; i < 2; ++i) {
    xcb_change_keyboard_mapping(connection_, 1, codes[i], per_keycode, symbols[1 - i].data());
  }
  // The table caches the old mapping. A new one is requested after the changes, so KeycodeOf finds
  // each symbol on its new key.
  xcb_key_symbols_free(symbols_);
  symbols_ = xcb_key_symbols_alloc(connection_);
  return Sync();
}

}  // namespace host::testing
