// Global shortcuts from an application script, under a private X server, with keys typed
// through XTEST by a second client.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "tests/support/fake_x_server.h"
#include "tests/support/process_runner.h"
#include "tests/support/xvfb_server.h"

namespace host {
namespace {

using testing::RunProcess;
using testing::SourcePath;

// The search resumes one character after each match, so overlapping matches count: "aa" is found
// twice in "aaa". An empty part would count once per position, the end included.
size_t CountOf(const std::string& text, const std::string& part) {
  size_t count = 0;
  for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) {
    ++count;
  }
  return count;
}

// The script gets the key tool's path as its argument, and the keys go to the private server
// started here, so the test neither needs nor disturbs a desktop session.
TEST(GlobalShortcutTest, ShortcutsFireOnRealPressesOnceTheApplicationIsReady) {
  testing::XvfbServer server;
  ASSERT_TRUE(server.Start());
  // Set in the test's own environment for the host to inherit, so it must precede RunProcess; it
  // is unset right after the run so that later tests do not see a display that has gone.
  ASSERT_EQ(setenv("DISPLAY", server.display().c_str(), 1), 0);
  const auto result = RunProcess(
      {APPHOST_PATH, SourcePath("tests/app/fixtures/global_shortcut.js"), X_KEY_TOOL_PATH});
  unsetenv("DISPLAY");
  EXPECT_EQ(result.exit_code, 0) << result.err;
  const std::string not_ready = "Error: globalShortcut cannot be used before the app is ready";
  const std::string at1 = "TypeError: Cannot convert the argument at index 1: expected ";
  // The whole transcript is compared, so a missing, extra or reordered line fails. It fixes
  // several rules: before ready, isRegistered returns false where the other four calls throw; a
  // registerAll that fails registers none of its list, and leaves an earlier callback for A in
  // place ("press A again: first"); registering A again succeeds and replaces its callback.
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
                            "probe sees our grab: true\n"
                            "CmdOrCtrl+J: " +
                            at1 +
                            "an accelerator (Invalid accelerator: "
                            "\"CmdOrCtrl+J\": unknown key name \"CmdOrCtrl\")\n"
                            "Command+J: " +
                            at1 +
                            "an accelerator (Invalid accelerator: "
                            "\"Command+J\": unknown key name \"Command\")\n"
                            "Ctrl+Shfit+K: " +
                            at1 +
                            "an accelerator (Invalid accelerator: "
                            "\"Ctrl+Shfit+K\": unknown key name \"Shfit\")\n"
                            "Ctrl+A+B: " +
                            at1 +
                            "an accelerator (Invalid accelerator: "
                            "\"Ctrl+A+B\": two keys, \"A\" and \"B\")\n"
                            "keys still free: true\n"
                            "bad accelerator: " +
                            at1 +
                            "an accelerator\n"
                            "bad text: " +
                            at1 +
                            "an accelerator (Invalid accelerator: "
                            "\"Ctrl+Nothing\": unknown key name \"Nothing\")\n"
                            "bad callback: TypeError: Cannot convert the argument at index 2: "
                            "expected a function\n"
                            "bad element: " +
                            at1 +
                            "a list of accelerators (element 1: "
                            "Invalid accelerator: \"Ctrl+\": empty key name)\n"
                            "no key: " +
                            at1 +
                            "an accelerator (Invalid accelerator: "
                            "\"Ctrl+Shift+\": empty key name)\n"
                            "not ASCII: " +
                            at1 +
                            "an accelerator (Invalid accelerator: "
                            "\"Ctrl+\xC3\x84\": not ASCII)\n"
                            "element not a text: " +
                            at1 +
                            "a list of accelerators (element 1: "
                            "expected an accelerator)\n"
                            "not a list: " +
                            at1 +
                            "a list of accelerators\n"
                            "missing: TypeError: Missing argument at index 2: expected a function\n"
                            "wrong receiver: TypeError: Cannot convert the argument at index 0\n"
                            "still free: false\n");
}

// Unlike the test above, this one starts no server and sets no DISPLAY itself. The expected lines
// show that a shortcut belongs to the key's name, not its place on the keyboard: after the change
// K still fires, and the key that K had does nothing. They also show that K, registered on the
// earlier server, fires on the new one without being registered again.
TEST(GlobalShortcutTest, ShortcutsFollowANewKeyboardMappingAndANewServer) {
  const auto result = RunProcess(
      {APPHOST_PATH, SourcePath("tests/app/fixtures/global_shortcut_follow.js"), X_KEY_TOOL_PATH});
  EXPECT_EQ(result.exit_code, 0) << result.err;
  EXPECT_EQ(result.out,
            "register K: true\n"
            "press K: k\n"
            "press K after the change: k\n"
            "press J on the key K had: nothing\n"
            "register L on the new server: true\n"
            "press K there: k\n"
            "press L there: l\n");
  // One line for each server that went away.
  EXPECT_EQ(CountOf(result.err, "connection to the X server was lost"), 2u) << result.err;
}

TEST(GlobalShortcutTest, WithoutDisplayRegisterFailsWithOneWarning) {
  // A DISPLAY inherited from the session that runs the tests would give the host a server to
  // reach.
  unsetenv("DISPLAY");
  const auto result = RunProcess({APPHOST_PATH, SourcePath("tests/app/fixtures/no_display.js")});
  EXPECT_EQ(result.exit_code, 0) << result.err;
  EXPECT_EQ(result.out, "register: false false, isRegistered: false\n");
  // Two registrations fail but only one warning may appear, so the count is exact and not just a
  // search for the text.
  EXPECT_EQ(CountOf(result.err, "need an X server"), 1u) << result.err;
}

TEST(GlobalShortcutTest, AServerThatNeverAnswersLeavesTheApplicationGoingOn) {
  // Silent, or a set-up head of junk that promises more and sends nothing.
  for (const std::vector<uint8_t>& answer :
       {std::vector<uint8_t>{}, std::vector<uint8_t>{1, 0, 11, 0, 0, 0, 0xff, 0xff, 0x42}}) {
    // Made anew in each round, so that each answer is tried on a server of its own, with DISPLAY
    // set to match.
    testing::FakeXServer server(answer);
    ASSERT_TRUE(server.Start());
    ASSERT_EQ(setenv("DISPLAY", server.display().c_str(), 1), 0);
    const auto result =
        RunProcess({APPHOST_PATH, SourcePath("tests/app/fixtures/x_server_unanswered.js")});
    unsetenv("DISPLAY");
    EXPECT_EQ(result.exit_code, 0) << result.err;
    // Both registrations must return false in bounded time, and the last line shows that the
    // application still reaches its normal exit.
    EXPECT_EQ(result.out, "register: false false, within 3 s: true\nexit handler saw 0\n");
    // The 2 s wait is reported once although two calls failed.
    EXPECT_EQ(CountOf(result.err, "did not answer within 2 s"), 1u) << result.err;
  }
}

// A log line quotes only the head of a script's text, and one call logs one line.
TEST(GlobalShortcutTest, HugeAcceleratorTextsLogOneShortLineEach) {
  // No server is needed here: the texts are refused as accelerators, and the test looks only at
  // how that is reported.
  unsetenv("DISPLAY");
  // The process id keeps test processes that run at the same time from sharing a log.
  const std::string log_path =
      ::testing::TempDir() + "accelerator_flood_" + std::to_string(getpid()) + ".log";
  // A file left by an earlier process with the same id could add its lines to the size and the
  // count below.
  std::remove(log_path.c_str());
  const auto result = RunProcess({APPHOST_PATH, "--log-file=" + log_path,
                                  SourcePath("tests/app/fixtures/accelerator_flood.js")});
  EXPECT_EQ(result.exit_code, 0) << result.err;
  std::ifstream file(log_path);
  // The parentheses around the first iterator keep this from being parsed as a function
  // declaration.
  const std::string log((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  std::remove(log_path.c_str());
  // The limit covers the whole log, all three messages and whatever else the host writes. On
  // failure only the first 1000 characters are shown, so that a flooded log does not flood the
  // test's output too.
  EXPECT_LT(log.size(), 4096u) << log.substr(0, 1000);
  size_t lines = 0;
  for (size_t at = log.find("Invalid accelerator"); at != std::string::npos;
       at = log.find("Invalid accelerator", at + 1)) {
    ++lines;
  }
  // The loop counts occurrences of the phrase, so a line that repeated it would also break the
  // expected three.
  EXPECT_EQ(lines, 3u) << log;
  // The error messages quote no more of the text than the log does.
  const std::string each = "TypeError of under 600 characters: true\n";
  // The script measures its own error messages and prints one line for each, so a longer message
  // would change "true" and fail the comparison.
  EXPECT_EQ(result.out, each + each + each);
}

}  // namespace
}  // namespace host
