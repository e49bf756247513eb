// minimal_shortcut_client [key]: the least an X client does for a global shortcut: it grabs
// Ctrl+Alt with `key` (one lower-case letter, j by default) on the root window (with the
// lock-key variants), prints "ready", then prints a line for every press until standard input
// closes.
#include <X11/keysym.h>
#include <poll.h>
#include <unistd.h>
#include <xcb/xcb.h>
#include <xcb/xcb_keysyms.h>

#include <array>
#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv) {
  const xcb_keysym_t key = argc > 1 && argv[1][0] >= 'a' && argv[1][0] <= 'z' ? argv[1][0] : XK_j;
  int screen_number = 0;
  xcb_connection_t* connection = xcb_connect(nullptr, &screen_number);
  if (xcb_connection_has_error(connection)) return 1;
  xcb_screen_iterator_t screens = xcb_setup_roots_iterator(xcb_get_setup(connection));
  for (int i = 0; i < screen_number; ++i) xcb_screen_next(&screens);
  const xcb_window_t root = screens.data->root;
  xcb_key_symbols_t* symbols = xcb_key_symbols_alloc(connection);
  xcb_keycode_t* codes = xcb_key_symbols_get_keycode(symbols, key);
  const uint16_t modifiers = XCB_MOD_MASK_CONTROL | XCB_MOD_MASK_1;
  for (const uint16_t locks : std::array<uint16_t, 4>{0, XCB_MOD_MASK_LOCK, XCB_MOD_MASK_2,
                                                      XCB_MOD_MASK_LOCK | XCB_MOD_MASK_2}) {
    xcb_generic_error_t* error = xcb_request_check(
        connection,
        xcb_grab_key_checked(connection, 1, root, static_cast<uint16_t>(modifiers | locks),
                             codes[0], XCB_GRAB_MODE_ASYNC, XCB_GRAB_MODE_ASYNC));
    if (error != nullptr) return 1;
  }
  free(codes);
  std::printf("ready\n");
  std::fflush(stdout);
  pollfd fds[2] = {{xcb_get_file_descriptor(connection), POLLIN, 0}, {STDIN_FILENO, POLLIN, 0}};
  for (;;) {
    while (xcb_generic_event_t* event = xcb_poll_for_event(connection)) {
      if ((event->response_type & 0x7f) == XCB_KEY_PRESS) {
        static const char line[] = "p\n";
        if (write(STDOUT_FILENO, line, 2) != 2) return 1;
      }
      free(event);
    }
    if (xcb_connection_has_error(connection)) return 1;
    if (poll(fds, 2, -1) < 0) return 1;
    if (fds[1].revents != 0) break;
  }
  xcb_key_symbols_free(symbols);
  xcb_disconnect(connection);
  return 0;
}
