// Global shortcuts from an application script, under a private X server, with keys typed
// through XTEST by a second client.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "tests/support/process_runner.h"
#include "tests/support/xvfb_server.h"

namespace host {
namespace {

using testing::RunProcess;
using testing::SourcePath;

// Runs the host on shortcut fixtures with and without an X server, chosen through the DISPLAY
// variable that the child process inherits. The scripts do the registering and print each result,
// and the tests compare the whole of stdout, so a line too many, too few or out of order fails.
// Each test sets or clears DISPLAY itself before it starts the host.
TEST(GlobalShortcutTest, ShortcutsFireOnRealPressesOnceTheApplicationIsReady) {
  testing::XvfbServer server;
  ASSERT_TRUE(server.Start());
  // The last argument, 1, replaces a DISPLAY that is already set, so the keys never go to the
  // desktop of whoever runs the test.
  ASSERT_EQ(setenv("DISPLAY", server.display().c_str(), 1), 0);
  const auto result = RunProcess(
      {APPHOST_PATH, SourcePath("tests/app/fixtures/global_shortcut.js"), X_KEY_TOOL_PATH});
  // Cleared before the checks, as the server ends with this test and a later child must not be
  // pointed at it.
  unsetenv("DISPLAY");
  EXPECT_EQ(result.exit_code, 0) << result.err;
  const std::string not_ready = "Error: globalShortcut cannot be used before the app is ready";
  // A registerAll that fails registers none of its list: after [A, B, C] all three are false and A
  // does nothing. It also leaves earlier registrations alone: with A held, [A, B] fails and A
  // still runs "first". Registering A again succeeds and swaps the callback. In the type errors
  // index 0 is the receiver, so the accelerator is 1 and the callback 2.
  EXPECT_EQ(result.out, "before ready registerAll: " + not_ready + "\n" +
                            "before ready register: " + not_ready + "\n" +
                            "before ready unregister: " + not_ready + "\n" +
                            "before ready unregisterAll: " + not_ready + "\n" +
                            "before ready isRegistered: returned false\n"
                            "after ready registerAll []: true\n"
                            "register: true\n"
                            "isRegistered: true\n"
                            "press: k; this is the function: true, arguments: 0\n"
                            "after unregister: false nothing\n"
                            "register held elsewhere: false\n"
                            "registerAll [A, B, C]: false\n"
                            "registered after: false,false,false\n"
                            "press A: nothing\n"
                            "register A: true\n"
                            "registerAll [A, B]: false\n"
                            "press A again: first\n"
                            "register A again: true\n"
                            "press A once more: replaced\n"
                            "register U: true\n"
                            "register V: true\n"
                            "press U twice: u nothing\n"
                            "press V then W: v nothing\n"
                            "bad accelerator: TypeError: Cannot convert the argument at index 1\n"
                            "bad text: TypeError: Cannot convert the argument at index 1\n"
                            "bad callback: TypeError: Cannot convert the argument at index 2\n"
                            "bad element: TypeError: Cannot convert the argument at index 1\n"
                            "missing: TypeError: Missing argument at index 2\n"
                            "wrong receiver: TypeError: Cannot convert the argument at index 0\n"
                            "still free: false\n");
}

TEST(GlobalShortcutTest, WithoutDisplayRegisterFailsWithOneWarning) {
  unsetenv("DISPLAY");
  const auto result = RunProcess({APPHOST_PATH, SourcePath("tests/app/fixtures/no_display.js")});
  EXPECT_EQ(result.exit_code, 0) << result.err;
  EXPECT_EQ(result.out, "register: false false, isRegistered: false\n");
  size_t warnings = 0;
  // Each search starts one past the last match, so the loop counts every occurrence. The script's
  // two registrations both print false, yet only one warning may appear.
  for (size_t at = result.err.find("need an X server"); at != std::string::npos;
       at = result.err.find("need an X server", at + 1)) {
    ++warnings;
  }
  EXPECT_EQ(warnings, 1u) << result.err;
}

}  // namespace
}  // namespace host
