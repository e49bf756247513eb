// XTestKeyboard: a second X client for tests and benchmarks: it types keys through the XTEST
// extension, as a user would, and can hold key grabs of its own. One owner; one thread.
#pragma once

#include <xcb/xcb.h>
#include <xcb/xcb_keysyms.h>

#include <cstdint>
#include <vector>

namespace host::testing {

class XTestKeyboard {
 public:
  // Connects to `display`, or to DISPLAY when null.
  explicit XTestKeyboard(const char* display = nullptr);
  XTestKeyboard(const XTestKeyboard&) = delete;
  XTestKeyboard& operator=(const XTestKeyboard&) = delete;
  ~XTestKeyboard();

  [[nodiscard]] bool IsConnected() const;

  // Holds the keys of `modifiers` (key symbols such as XK_Control_L), presses and releases the
  // key of `key`, then releases the modifiers; returns once the server has handled it all.
  bool Tap(uint32_t key, const std::vector<uint32_t>& modifiers = {});
  // Sends one press or release of `key` and flushes it to the server without waiting for a
  // reply, so that a caller can time what the press sets off from the moment it is sent.
  bool Press(uint32_t key);
  bool Release(uint32_t key);
  // Returns once the server has handled everything sent before.
  bool Sync();
  // Grabs the key on the root window with the X modifier mask, with and without Caps Lock and
  // Num Lock, the way a desktop would. False when another client holds it.
  bool Grab(uint32_t key, uint16_t modifiers);
  // Changes the server's keyboard mapping, as a new layout would: the key that gave `first`
  // gives `second` and the other way round.
  bool SwapKeys(uint32_t first, uint32_t second);

  [[nodiscard]] xcb_connection_t* connection() const { return connection_; }
  [[nodiscard]] xcb_keycode_t KeycodeOf(uint32_t key) const;

 private:
  bool Send(uint8_t type, xcb_keycode_t keycode);

  xcb_connection_t* connection_ = nullptr;
  xcb_key_symbols_t* symbols_ = nullptr;
  xcb_window_t root_ = XCB_NONE;
};

}  // namespace host::testing
