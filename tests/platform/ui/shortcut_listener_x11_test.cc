/*
 * Runs the shortcut listener against a real X server, Xvfb, with a second client that taps keys or
 * competes for grabs. The suite shares one server, and each test gets its own message loop and has
 * DISPLAY pointed at that server. Taps only reach a Recorder while the loop runs, so tests
 * register, tap, call RunUntilPressed and then look at what was recorded. Grabs and lock keys are
 * state of the shared server, so a test has to leave the locks as it found them.
 */
#include "platform/ui/shortcut_listener_x11.h"

#include <X11/XF86keysym.h>
#include <X11/keysym.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "platform/tasks/bind.h"
#include "platform/tasks/file_system.h"
#include "platform/tasks/logging.h"
#include "platform/tasks/main_thread.h"
#include "platform/tasks/message_loop.h"
#include "platform/tasks/run_loop.h"
#include "platform/tasks/temp_directory.h"
#include "platform/tasks/temp_file.h"
#include "tests/support/xtest_keyboard.h"
#include "tests/support/xvfb_server.h"

namespace ui {
namespace {

using host::testing::XTestKeyboard;
using host::testing::XvfbServer;

// The press is stored before on_press runs, so the callback already sees it in the count.
class Recorder : public ShortcutListenerObserver {
 public:
  void AcceleratorPressed(const Accelerator& accelerator) override {
    pressed.push_back(accelerator);
    if (on_press) on_press(accelerator);
  }

  std::vector<Accelerator> pressed;
  std::function<void(const Accelerator&)> on_press;
};

// Sets DISPLAY for the scope and restores it afterwards.
class ScopedDisplay {
 public:
  explicit ScopedDisplay(const char* display) {
    if (const char* old = std::getenv("DISPLAY")) previous_ = old;
    if (display != nullptr) {
      setenv("DISPLAY", display, 1);
    } else {
      unsetenv("DISPLAY");
    }
  }
  ~ScopedDisplay() {
    // An empty previous_ stands for a variable that was not set, so it is removed rather than set
    // to an empty string.
    if (previous_.empty()) {
      unsetenv("DISPLAY");
    } else {
      setenv("DISPLAY", previous_.c_str(), 1);
    }
  }

 private:
  std::string previous_;
};

// The server must be up before a fixture object is made, since display_ asks it for its display
// name during construction. A ScopedDisplay inside a test overrides that one until its own scope
// ends.
class ShortcutListenerX11Test : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    server_ = new XvfbServer();
    ASSERT_TRUE(server_->Start()) << "Xvfb must be installed (scripts/setup installs it)";
  }
  static void TearDownTestSuite() {
    delete server_;
    server_ = nullptr;
  }

  // RunUntilPressed posts its time limit through MainThread, so the test's thread has to be marked
  // as the main one first.
  void SetUp() override { tasks::MainThread::MarkCurrentThread(); }

  // Runs the loop until `recorder` has heard `count` presses or `limit_ms` passed.
  void RunUntilPressed(Recorder& recorder, size_t count, int limit_ms = 5000) {
    tasks::RunLoop run_loop;
    recorder.on_press = [&](const Accelerator&) {
      if (recorder.pressed.size() >= count) run_loop.Quit();
    };
    // Ends the wait if too few presses come. Nothing tells the caller which of the two ended the
    // loop, so tests check the count afterwards.
    tasks::MainThread::PostDelayedTask(tasks::SourceLocation::Current(), run_loop.QuitClosure(),
                                       std::chrono::milliseconds(limit_ms));
    // Skips the loop when enough presses were recorded before the call, as no further one might
    // come to end it.
    if (recorder.pressed.size() < count) run_loop.Run();
    // The callback refers to the local run_loop and must not outlive it.
    recorder.on_press = nullptr;
  }

  static XvfbServer* server_;
  tasks::MessageLoop loop_;
  const ScopedDisplay display_{server_->display().c_str()};
};

XvfbServer* ShortcutListenerX11Test::server_ = nullptr;

TEST_F(ShortcutListenerX11Test, PressesMatchWhateverTheLockKeysAre) {
  ShortcutListenerX11 listener;
  Recorder recorder;
  const Accelerator accelerator(0x4B, kControlDown | kAltDown);  // Ctrl+Alt+K
  ASSERT_TRUE(listener.RegisterAccelerator(accelerator, &recorder));
  XTestKeyboard keyboard;
  ASSERT_TRUE(keyboard.IsConnected());
  ASSERT_TRUE(keyboard.Tap(XK_k, {XK_Control_L, XK_Alt_L}));
  RunUntilPressed(recorder, 1);
  ASSERT_EQ(recorder.pressed.size(), 1u);
  EXPECT_EQ(recorder.pressed[0], accelerator);

  // The same key with fewer or other modifiers is not the shortcut.
  ASSERT_TRUE(keyboard.Tap(XK_k, {XK_Control_L}));
  ASSERT_TRUE(keyboard.Tap(XK_k, {XK_Control_L, XK_Alt_L, XK_Shift_L}));
  // Caps Lock on, then Num Lock too, then Caps Lock off again.
  for (const uint32_t lock : {XK_Caps_Lock, XK_Num_Lock, XK_Caps_Lock, XK_Num_Lock}) {
    ASSERT_TRUE(keyboard.Tap(lock));
    ASSERT_TRUE(keyboard.Tap(XK_k, {XK_Control_L, XK_Alt_L}));
  }
  // Five is the press from the first round plus one for each of the four lock states.
  RunUntilPressed(recorder, 5);
  EXPECT_EQ(recorder.pressed.size(), 5u);
}

TEST_F(ShortcutListenerX11Test, KeysOfEveryKindReachTheirObserver) {
  ShortcutListenerX11 listener;
  Recorder recorder;
  // Each row pairs the accelerator to register with the X key symbols to tap for it. Code 0x61 has
  // to be reached from the keypad's 1, apart from 0x31 on the main row, and AltGr is held through
  // ISO_Level3_Shift.
  struct Case {
    Accelerator accelerator;
    uint32_t key;
    std::vector<uint32_t> modifiers;
  } const cases[] = {
      {Accelerator(0x74, 0), XK_F5, {}},
      {Accelerator(0x20, kSuperDown), XK_space, {XK_Super_L}},
      {Accelerator(0x31, kShiftDown | kControlDown), XK_1, {XK_Shift_L, XK_Control_L}},
      {Accelerator(0x61, kAltDown), XK_KP_1, {XK_Alt_L}},
      {Accelerator(0x2E, kControlDown), XK_Delete, {XK_Control_L}},
      {Accelerator(0xBF, kControlDown), XK_slash, {XK_Control_L}},
      {Accelerator(0xB3, 0), XF86XK_AudioPlay, {}},
      {Accelerator(0x45, kAltGrDown), XK_e, {XK_ISO_Level3_Shift}},
      {Accelerator(0x70, kSuperDown | kShiftDown), XK_F1, {XK_Super_L, XK_Shift_L}},
  };
  // All are registered before the first tap, so each press has to pick its own accelerator from
  // the whole set.
  for (const Case& c : cases) {
    ASSERT_TRUE(listener.RegisterAccelerator(c.accelerator, &recorder)) << c.key;
  }
  XTestKeyboard keyboard;
  for (const Case& c : cases) ASSERT_TRUE(keyboard.Tap(c.key, c.modifiers)) << c.key;
  RunUntilPressed(recorder, std::size(cases));
  ASSERT_EQ(recorder.pressed.size(), std::size(cases));
  for (size_t i = 0; i < std::size(cases); ++i)
    EXPECT_EQ(recorder.pressed[i], cases[i].accelerator);
  // A key code that names no key cannot be had.
  EXPECT_FALSE(listener.RegisterAccelerator(Accelerator(0x07, 0), &recorder));
}

TEST_F(ShortcutListenerX11Test, AcceleratorsHeldElsewhereAreRefused) {
  ShortcutListenerX11 listener;
  Recorder first;
  Recorder second;
  XTestKeyboard other_client;
  // X lets one client at a time grab a key with given modifiers, so this makes the server refuse
  // the listener's request for the same pair.
  ASSERT_TRUE(other_client.Grab(XK_b, XCB_MOD_MASK_CONTROL));
  EXPECT_FALSE(listener.RegisterAccelerator(Accelerator(0x42, kControlDown), &first));
  // The refused registration left no grab of ours behind: the other client's stays and ours
  // of another key works.
  const Accelerator accelerator(0x43, kControlDown);
  ASSERT_TRUE(listener.RegisterAccelerator(accelerator, &first));
  // Registering again for the same observer succeeds, while a different observer is turned away:
  // an accelerator belongs to one observer at a time.
  EXPECT_TRUE(listener.RegisterAccelerator(accelerator, &first));
  EXPECT_FALSE(listener.RegisterAccelerator(accelerator, &second));
  // A fresh client is refused Ctrl+C, which shows that the listener's grab is really held at the
  // server.
  EXPECT_FALSE(XTestKeyboard().Grab(XK_c, XCB_MOD_MASK_CONTROL));
}

TEST_F(ShortcutListenerX11Test, UnregisteringReleasesTheGrabs) {
  ShortcutListenerX11 listener;
  Recorder first;
  Recorder second;
  const Accelerator d(0x44, kControlDown);
  const Accelerator e(0x45, kControlDown);
  const Accelerator f(0x46, kControlDown);
  ASSERT_TRUE(listener.RegisterAccelerator(d, &first));
  ASSERT_TRUE(listener.RegisterAccelerator(e, &first));
  ASSERT_TRUE(listener.RegisterAccelerator(f, &second));
  listener.UnregisterAccelerator(d, &second);  // not second's: nothing happens
  listener.UnregisterAccelerator(d, &first);
  // Takes away what first still has, which is e; f belongs to second and stays.
  listener.UnregisterAccelerators(&first);
  XTestKeyboard keyboard;
  ASSERT_TRUE(keyboard.Tap(XK_d, {XK_Control_L}));
  ASSERT_TRUE(keyboard.Tap(XK_e, {XK_Control_L}));
  ASSERT_TRUE(keyboard.Tap(XK_f, {XK_Control_L}));
  // Ctrl+F was tapped last. Once it is heard, presses of D and E would have arrived before it, so
  // an empty list for first means they were not delivered.
  RunUntilPressed(second, 1);
  EXPECT_TRUE(first.pressed.empty());
  EXPECT_EQ(second.pressed.size(), 1u);
  // Another client can grab these only if the listener gave them up at the server, not just in its
  // own records.
  EXPECT_TRUE(XTestKeyboard().Grab(XK_d, XCB_MOD_MASK_CONTROL));
  EXPECT_TRUE(XTestKeyboard().Grab(XK_e, XCB_MOD_MASK_CONTROL));
  // f is still registered here, so its grab can only be released by ShutDown. Afterwards the
  // listener refuses new registrations, even for d, which it had given up earlier.
  listener.ShutDown();
  EXPECT_TRUE(XTestKeyboard().Grab(XK_f, XCB_MOD_MASK_CONTROL));
  EXPECT_FALSE(listener.RegisterAccelerator(d, &first));
}

TEST_F(ShortcutListenerX11Test, WithoutDisplayNothingRegistersAndOneWarningIsLogged) {
  tasks::TempDirectory directory;
  ASSERT_TRUE(directory.Create());
  const tasks::FilePath log = directory.path().Append("log");
  ASSERT_TRUE(tasks::InitLogging({log.value(), tasks::LogSeverity::kInfo}));
  {
    // Hides the fixture's display before the listener is made, so it has no server to connect to.
    const ScopedDisplay no_display(nullptr);
    ShortcutListenerX11 listener;
    Recorder recorder;
    EXPECT_FALSE(listener.RegisterAccelerator(Accelerator(0x4B, kControlDown), &recorder));
    EXPECT_FALSE(listener.RegisterAccelerator(Accelerator(0x4C, kControlDown), &recorder));
    // Must be harmless for an observer that holds nothing.
    listener.UnregisterAccelerators(&recorder);
  }
  // Moves logging off the file before it is read and before its directory goes away.
  ASSERT_TRUE(tasks::InitLogging({}));
  std::string text;
  ASSERT_TRUE(tasks::ReadFileToString(log, &text));
  // Two registrations failed, yet the log may hold just one line.
  EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 1) << text;
  EXPECT_NE(text.find("need an X server"), std::string::npos) << text;
}

TEST_F(ShortcutListenerX11Test, ALostConnectionFailsRegistrationsWithoutCrashing) {
  // Stopping the suite's server would break the other tests, so this one starts its own.
  XvfbServer own_server;
  ASSERT_TRUE(own_server.Start());
  const ScopedDisplay display(own_server.display().c_str());
  ShortcutListenerX11 listener;
  Recorder recorder;
  const Accelerator accelerator(0x4B, kControlDown);
  ASSERT_TRUE(listener.RegisterAccelerator(accelerator, &recorder));
  own_server.Stop();
  // The loop notices the hang-up; nothing is pressed.
  RunUntilPressed(recorder, 1, 300);
  EXPECT_TRUE(recorder.pressed.empty());
  EXPECT_FALSE(listener.RegisterAccelerator(Accelerator(0x4C, kControlDown), &recorder));
  // Unregistering has to work on the lost connection too. The same accelerator is then refused,
  // although a repeat by its observer succeeds while the connection lives.
  listener.UnregisterAccelerator(accelerator, &recorder);
  EXPECT_FALSE(listener.RegisterAccelerator(accelerator, &recorder));
}

}  // namespace
}  // namespace ui
