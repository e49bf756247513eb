#include "platform/ui/shortcuts/shortcut_listener_x11.h"

#include <X11/XF86keysym.h>
#include <X11/keysym.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "platform/tasks/callbacks/bind.h"
#include "platform/tasks/files/file_system.h"
#include "platform/tasks/files/temp_directory.h"
#include "platform/tasks/files/temp_file.h"
#include "platform/tasks/logging/logging.h"
#include "platform/tasks/loop/main_thread.h"
#include "platform/tasks/loop/message_loop.h"
#include "platform/tasks/loop/run_loop.h"
#include "tests/support/fake_x_server.h"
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

// Presses that pile up while the loop is busy fill more than one read of the connection: those
// left in the socket come with the next wake-up, none lost and none out of turn.
TEST_F(ShortcutListenerX11Test, ABurstOfPressesArrivesWholeAndInOrder) {
  ShortcutListenerX11 listener;
  Recorder recorder;
  const Accelerator k(0x4B, kControlDown | kAltDown);
  const Accelerator l(0x4C, kControlDown | kAltDown);
  ASSERT_TRUE(listener.RegisterAccelerator(k, &recorder));
  ASSERT_TRUE(listener.RegisterAccelerator(l, &recorder));
  XTestKeyboard keyboard;
  // A press and a release of 32 bytes each: 300 of them are several reads' worth.
  constexpr size_t kPresses = 300;
  for (size_t i = 0; i < kPresses; ++i) {
    ASSERT_TRUE(keyboard.Tap(i % 3 == 0 ? XK_l : XK_k, {XK_Control_L, XK_Alt_L}));
  }
  RunUntilPressed(recorder, kPresses, 20000);
  ASSERT_EQ(recorder.pressed.size(), kPresses);
  for (size_t i = 0; i < kPresses; ++i) {
    ASSERT_EQ(recorder.pressed[i], i % 3 == 0 ? l : k) << "press " << i;
  }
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

// Lines of the log written while `body` runs.
std::string LogOf(const std::function<void()>& body) {
  tasks::TempDirectory directory;
  EXPECT_TRUE(directory.Create());
  const tasks::FilePath log = directory.path().Append("log");
  EXPECT_TRUE(tasks::InitLogging({log.value(), tasks::LogSeverity::kInfo}));
  body();
  EXPECT_TRUE(tasks::InitLogging({}));
  std::string text;
  EXPECT_TRUE(tasks::ReadFileToString(log, &text));
  return text;
}

TEST_F(ShortcutListenerX11Test, WithoutDisplayNothingRegistersAndOneWarningIsLogged) {
  const std::string text = LogOf([] {
    const ScopedDisplay no_display(nullptr);
    ShortcutListenerX11 listener;
    Recorder recorder;
    EXPECT_FALSE(listener.RegisterAccelerator(Accelerator(0x4B, kControlDown), &recorder));
    EXPECT_FALSE(listener.RegisterAccelerator(Accelerator(0x4C, kControlDown), &recorder));
    listener.UnregisterAccelerators(&recorder);
  });
  EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 1) << text;
  EXPECT_NE(text.find("need an X server"), std::string::npos) << text;
}

TEST_F(ShortcutListenerX11Test, ANewServerOnTheDisplayGetsTheShortcutsStillHeld) {
  XvfbServer own_server;
  ASSERT_TRUE(own_server.StartOnRandomDisplay());
  const ScopedDisplay display(own_server.display().c_str());
  ShortcutListenerX11 listener;
  Recorder recorder;
  const Accelerator k(0x4B, kControlDown);
  const Accelerator l(0x4C, kControlDown);
  const Accelerator m(0x4D, kControlDown);
  const std::string log = LogOf([&] {
    ASSERT_TRUE(listener.RegisterAccelerator(k, &recorder));
    own_server.Stop();
    // The loop notices the hang-up; nothing is pressed, and without a server nothing registers.
    RunUntilPressed(recorder, 1, 300);
    EXPECT_TRUE(recorder.pressed.empty());
    EXPECT_FALSE(listener.RegisterAccelerator(l, &recorder));
    ASSERT_TRUE(own_server.Restart());
    ASSERT_TRUE(listener.RegisterAccelerator(l, &recorder));
    ASSERT_TRUE(XTestKeyboard().Tap(XK_k, {XK_Control_L}));
    ASSERT_TRUE(XTestKeyboard().Tap(XK_l, {XK_Control_L}));
    RunUntilPressed(recorder, 2);
    EXPECT_EQ(recorder.pressed, (std::vector<Accelerator>{k, l}));
    // Once more, registering before the loop has seen the old connection end.
    ASSERT_TRUE(own_server.Restart());
    ASSERT_TRUE(listener.RegisterAccelerator(m, &recorder));
    recorder.pressed.clear();
    XTestKeyboard keyboard;
    for (const uint32_t key : {XK_k, XK_l, XK_m}) ASSERT_TRUE(keyboard.Tap(key, {XK_Control_L}));
    RunUntilPressed(recorder, 3);
    EXPECT_EQ(recorder.pressed, (std::vector<Accelerator>{k, l, m}));
    // An unregistered shortcut is not grabbed again on a new server.
    listener.UnregisterAccelerator(m, &recorder);
    ASSERT_TRUE(own_server.Restart());
    ASSERT_TRUE(listener.RegisterAccelerator(Accelerator(0x4E, kControlDown), &recorder));
    EXPECT_TRUE(XTestKeyboard().Grab(XK_m, XCB_MOD_MASK_CONTROL));
    EXPECT_FALSE(XTestKeyboard().Grab(XK_k, XCB_MOD_MASK_CONTROL));
  });
  // Each lost connection is one line, and a server that is not there adds none.
  EXPECT_EQ(std::count(log.begin(), log.end(), '\n'), 3) << log;
  EXPECT_EQ(log.find("cannot connect"), std::string::npos) << log;
}

TEST_F(ShortcutListenerX11Test, ShortcutsFollowAChangeOfKeyboardMapping) {
  ShortcutListenerX11 listener;
  Recorder recorder;
  const Accelerator accelerator(0x4B, kControlDown | kAltDown);  // Ctrl+Alt+K
  ASSERT_TRUE(listener.RegisterAccelerator(accelerator, &recorder));
  XTestKeyboard keyboard;
  const xcb_keycode_t k_before = keyboard.KeycodeOf(XK_k);
  ASSERT_TRUE(keyboard.SwapKeys(XK_k, XK_j));
  ASSERT_NE(keyboard.KeycodeOf(XK_k), k_before);
  // The press counts once the listener has followed the change; until then the key goes to
  // the focused window, so it is typed again until it arrives.
  for (int tries = 0; tries < 20 && recorder.pressed.empty(); ++tries) {
    ASSERT_TRUE(keyboard.Tap(XK_k, {XK_Control_L, XK_Alt_L}));
    RunUntilPressed(recorder, 1, 250);
  }
  ASSERT_EQ(recorder.pressed, std::vector<Accelerator>{accelerator});
  // The key that gave K before gives J now: it is no longer the shortcut.
  ASSERT_TRUE(keyboard.Tap(XK_j, {XK_Control_L, XK_Alt_L}));
  RunUntilPressed(recorder, 2, 300);
  EXPECT_EQ(recorder.pressed.size(), 1u);
  EXPECT_TRUE(XTestKeyboard().Grab(XK_j, XCB_MOD_MASK_CONTROL | XCB_MOD_MASK_1));
  // Back as it was: the shortcut follows again.
  ASSERT_TRUE(keyboard.SwapKeys(XK_k, XK_j));
  for (int tries = 0; tries < 20 && recorder.pressed.size() < 2; ++tries) {
    ASSERT_TRUE(keyboard.Tap(XK_k, {XK_Control_L, XK_Alt_L}));
    RunUntilPressed(recorder, 2, 250);
  }
  EXPECT_EQ(recorder.pressed.size(), 2u);
}

TEST_F(ShortcutListenerX11Test, AServerThatNeverFinishesTheSetUpIsGivenUpInTime) {
  const uint8_t head_claiming_more[] = {1, 0, 11, 0, 0, 0, 0xff, 0xff, 'j', 'u', 'n', 'k'};
  // A whole set-up head that promises one screen and has no room for it.
  std::vector<uint8_t> no_room_for_screens(40, 0);
  no_room_for_screens[0] = 1;
  no_room_for_screens[2] = 11;
  no_room_for_screens[6] = 8;   // 8 words after the 8-byte head
  no_room_for_screens[28] = 1;  // one screen
  no_room_for_screens[34] = 8;  // key codes 8 to 255
  no_room_for_screens[35] = 255;
  struct Case {
    const char* name;
    std::vector<uint8_t> answer;
    const char* warning;
  } const cases[] = {
      {"silent", {}, "did not answer within 2 s"},
      {"junk",
       {std::begin(head_claiming_more), std::end(head_claiming_more)},
       "did not answer within 2 s"},
      {"damaged set-up", no_room_for_screens, "no such screen"},
  };
  for (const Case& c : cases) {
    host::testing::FakeXServer server(c.answer);
    ASSERT_TRUE(server.Start()) << c.name;
    const ScopedDisplay display(server.display().c_str());
    ShortcutListenerX11 listener;
    Recorder recorder;
    const std::string log = LogOf([&] {
      const auto started = std::chrono::steady_clock::now();
      EXPECT_FALSE(listener.RegisterAccelerator(Accelerator(0x4B, kControlDown), &recorder));
      EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(3)) << c.name;
      EXPECT_FALSE(listener.RegisterAccelerator(Accelerator(0x4C, kControlDown), &recorder));
    });
    EXPECT_EQ(std::count(log.begin(), log.end(), '\n'), 1) << c.name << ": " << log;
    EXPECT_NE(log.find(c.warning), std::string::npos) << c.name << ": " << log;
  }
}

}  // namespace
}  // namespace ui
