// x_key_tool: types keys on, or holds grabs of, the X server named by DISPLAY, for test
// applications that need a second X client.
//   x_key_tool tap [shift] [ctrl] [alt] [super] <key>   presses the key with those modifiers
//   x_key_tool grab [shift] [ctrl] [alt] [super] <key>  grabs it, prints "grabbed", holds the
//                                                       grab until standard input closes
//   x_key_tool swap <key> <key>                         swaps the two keys' symbols in the
//                                                       server's keyboard mapping
// <key> is one ASCII character or a key symbol in hexadecimal ("0xffc2" for F5).
// Exit status 0 on success, 1 when the server refuses, 2 for bad arguments.
#include <X11/keysym.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "tests/support/xtest_keyboard.h"

namespace {

uint32_t KeyOf(const char* text) {
  return std::strlen(text) == 1 ? static_cast<unsigned char>(text[0])
                                : static_cast<uint32_t>(std::strtoul(text, nullptr, 16));
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) return 2;
  const std::string command = argv[1];
  if (command == "swap") {
    if (argc != 4) return 2;
    host::testing::XTestKeyboard keyboard;
    return keyboard.IsConnected() && keyboard.SwapKeys(KeyOf(argv[2]), KeyOf(argv[3])) ? 0 : 1;
  }
  std::vector<uint32_t> modifier_keys;
  uint16_t modifier_mask = 0;
  for (int i = 2; i < argc - 1; ++i) {
    const std::string name = argv[i];
    if (name == "shift") {
      modifier_keys.push_back(XK_Shift_L);
      modifier_mask |= XCB_MOD_MASK_SHIFT;
    } else if (name == "ctrl") {
      modifier_keys.push_back(XK_Control_L);
      modifier_mask |= XCB_MOD_MASK_CONTROL;
    } else if (name == "alt") {
      modifier_keys.push_back(XK_Alt_L);
      modifier_mask |= XCB_MOD_MASK_1;
    } else if (name == "super") {
      modifier_keys.push_back(XK_Super_L);
      modifier_mask |= XCB_MOD_MASK_4;
    } else {
      return 2;
    }
  }
  host::testing::XTestKeyboard keyboard;
  if (!keyboard.IsConnected()) return 1;
  const uint32_t key = KeyOf(argv[argc - 1]);
  if (command == "tap") {
    return keyboard.Tap(key, modifier_keys) ? 0 : 1;
  }
  if (command == "grab") {
    if (!keyboard.Grab(key, modifier_mask)) return 1;
    std::printf("grabbed\n");
    std::fflush(stdout);
    char buffer[64];
    while (read(STDIN_FILENO, buffer, sizeof buffer) > 0) {
    }
    return 0;
  }
  return 2;
}
