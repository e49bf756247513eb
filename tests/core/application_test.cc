// The application's lifecycle: quit and exit sequences, observers that cancel, the quit
// closure, and the window list it watches.
#include "core/application.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "core/listed_window.h"
#include "core/version_resource.h"
#include "core/window_list.h"
#include "platform/tasks/callbacks/bind.h"
#include "platform/tasks/loop/main_thread.h"
#include "platform/tasks/loop/message_loop.h"
#include "platform/tasks/loop/run_loop.h"

namespace host {
namespace {

// Puts every notification into one list, so that tests can compare the order across different
// callbacks and not just whether each one came. The two flags choose the stage at which the
// observer objects.
class RecordingObserver final : public ApplicationObserver {
 public:
  void OnQuitRequested(bool* cancel) override {
    events.push_back("quit-requested");
    // The flag is only ever raised. Without an objection the caller's value stays as it was.
    if (cancel_quit) *cancel = true;
  }
  void OnShutdownPending(bool* cancel) override {
    events.push_back("shutdown-pending");
    if (cancel_shutdown) *cancel = true;
  }
  void OnAllWindowsClosed() override { events.push_back("all-windows-closed"); }
  void OnShutdown() override { events.push_back("shutdown"); }
  void OnLaunching() override { events.push_back("launching"); }
  void OnLaunchFinished(const tasks::Value& /*information*/) override {
    events.push_back("launch-finished");
  }
  void OnMainLoopStarting() override { events.push_back("main-loop-starting"); }
  void OnBeforeThreadsCreated() override { events.push_back("before-threads"); }

  std::vector<std::string> events;
  bool cancel_quit = false;
  bool cancel_shutdown = false;
};

// A window whose page may refuse to close.
class FakeWindow final : public ListedWindow {
 public:
  explicit FakeWindow(bool refuses_close, bool visible = true)
      : refuses_close_(refuses_close), visible_(visible) {
    // Joining the list on construction means that the order of declaration in a test is the order
    // in which windows are added.
    WindowList::AddWindow(this);
  }
  ~FakeWindow() override {
    // A window closed earlier has already left the list and must not be removed a second time.
    if (listed_) WindowList::RemoveWindow(this);
  }
  void Close() override {
    if (refuses_close_) {
      // The refusal has to be reported, since this is how a quit that waits for its windows learns
      // that it is off. The window stays listed.
      WindowList::WindowCloseCancelled(this);
      return;
    }
    CloseImmediately();
  }
  void CloseImmediately() override {
    // Leaves the list but does not delete the object, which belongs to the test's stack. The
    // cleared flag tells the destructor that there is nothing left to remove.
    listed_ = false;
    WindowList::RemoveWindow(this);
  }
  bool IsVisible() const override { return visible_; }
  void Focus(bool focus) override { focused = focus; }

  bool focused = false;

 private:
  const bool refuses_close_;
  const bool visible_;
  bool listed_ = true;
};

// Member order matters here. The application's exit callback uses exit_codes_ and
// main_loop_running_ through the fixture, so both are declared before application_ and outlive it.
// The observer is declared after it and dies first, which is why the destructor body unregisters
// it.
class ApplicationTest : public ::testing::Test {
 protected:
  ApplicationTest() {
    // FinishLaunching makes the user-data directory; keep it out of the real home.
    config_home_ =
        std::filesystem::temp_directory_path() / ("application-test-" + std::to_string(::getpid()));
    ::setenv("XDG_CONFIG_HOME", config_home_.c_str(), 1);
    tasks::MainThread::MarkCurrentThread();
    application_.AddObserver(&observer_);
  }
  ~ApplicationTest() override {
    application_.RemoveObserver(&observer_);
    std::filesystem::remove_all(config_home_);
  }

  // Runs the main loop with the application's quit closure until the loop quits or idles.
  bool QuitClosureRan() {
    // This loop only lends its quit closure, and the temporary loop below does the running. If the
    // application posts the closure, RunUntilIdle runs it and the result is true. If the
    // application merely keeps it, the loop goes idle and the result is false.
    tasks::RunLoop run_loop;
    bool ran = false;
    application_.SetQuitClosure(tasks::BindRunOnce(
        [](bool* ran, tasks::RepeatableClosure quit) {
          *ran = true;
          quit.Run();
        },
        &ran, run_loop.QuitClosure()));
    tasks::RunLoop().RunUntilIdle();
    return ran;
  }

  std::filesystem::path config_home_;
  tasks::MessageLoop loop_;
  std::vector<int> exit_codes_;
  bool main_loop_running_ = true;
  Application application_{tasks::BindRepeatable(
      [](ApplicationTest* test, int code) {
        // The code is recorded before the answer is given. The answer tells Exit whether a main
        // loop is there to be ended; a test sets main_loop_running_ to false to play the time
        // before it.
        test->exit_codes_.push_back(code);
        return test->main_loop_running_;
      },
      this)};
  RecordingObserver observer_;
};

TEST_F(ApplicationTest, QuitWithoutWindowsAsksThenShutsDownAndEndsTheLoop) {
  application_.Quit();
  // The events are compared before any loop has run, so without windows the whole sequence happens
  // inside Quit.
  EXPECT_EQ(observer_.events,
            (std::vector<std::string>{"quit-requested", "shutdown-pending", "shutdown"}));
  EXPECT_TRUE(application_.is_shut_down());
  EXPECT_TRUE(application_.is_quitting());
  // The closure handed over after the shutdown is posted at once.
  EXPECT_TRUE(QuitClosureRan());
  // A second quit and a second shutdown do nothing.
  application_.Quit();
  EXPECT_EQ(observer_.events.size(), 3u);
}

TEST_F(ApplicationTest, CancelledQuitKeepsRunningAndCanBeAskedAgain) {
  observer_.cancel_quit = true;
  application_.Quit();
  EXPECT_FALSE(application_.is_quitting());
  EXPECT_FALSE(application_.is_shut_down());
  // Nothing was changed since the first attempt, so a second "quit-requested" shows that the
  // cancelled quit was fully taken back. A quit still in progress would not ask again.
  application_.Quit();
  EXPECT_EQ(observer_.events, (std::vector<std::string>{"quit-requested", "quit-requested"}));

  observer_.cancel_quit = false;
  // Now the first question passes and the objection comes one stage later, which must undo the
  // quit just the same.
  observer_.cancel_shutdown = true;
  application_.Quit();
  EXPECT_FALSE(application_.is_quitting());
  EXPECT_FALSE(application_.is_shut_down());
  EXPECT_FALSE(QuitClosureRan());
}

TEST_F(ApplicationTest, QuitClosesWindowsFirstAndAWindowCanCancelIt) {
  {
    // The inner scope takes this window out of the list before the second half, where it would
    // block the quit again.
    FakeWindow refusing(true);
    application_.Quit();
    EXPECT_FALSE(application_.is_quitting());
    EXPECT_FALSE(application_.is_shut_down());
    EXPECT_EQ(observer_.events, std::vector<std::string>{"quit-requested"});
  }
  // Destroying the refusing window emptied the list outside a quit, which adds its own
  // "all-windows-closed" event, so the record is cleared after the scope and not inside it.
  observer_.events.clear();
  FakeWindow closing(false);
  application_.Quit();
  EXPECT_TRUE(WindowList::IsEmpty());
  EXPECT_TRUE(application_.is_shut_down());
  // The last window closed during a quit, so the sequence goes on to shutdown and
  // "all-windows-closed" is not among the events.
  EXPECT_EQ(observer_.events,
            (std::vector<std::string>{"quit-requested", "shutdown-pending", "shutdown"}));
}

TEST_F(ApplicationTest, LastWindowClosingOutsideAQuitIsReported) {
  { FakeWindow window(false); }
  EXPECT_EQ(observer_.events, std::vector<std::string>{"all-windows-closed"});
  EXPECT_FALSE(application_.is_shut_down());
}

TEST_F(ApplicationTest, ExitInTheMainLoopDestroysWindowsWithoutAsking) {
  FakeWindow refusing(true);
  // The refusing window tells the two ways of closing apart: Close would leave it listed, so an
  // empty list afterwards means that CloseImmediately was used.
  application_.Exit(7);
  EXPECT_EQ(exit_codes_, std::vector<int>{7});
  EXPECT_TRUE(WindowList::IsEmpty());
  EXPECT_TRUE(application_.is_exiting());
  EXPECT_TRUE(application_.is_shut_down());
  EXPECT_EQ(observer_.events, std::vector<std::string>{"shutdown"});
  EXPECT_TRUE(QuitClosureRan());
}

TEST_F(ApplicationTest, ExitBeforeTheMainLoopEndsTheProcessAtOnce) {
  main_loop_running_ = false;
  // The call runs in a child process, whose exit status 3 is then checked, because it would
  // otherwise end the test program.
  EXPECT_EXIT(application_.Exit(3), ::testing::ExitedWithCode(3), "");
}

TEST_F(ApplicationTest, ApplyToFirstWindowFocusesOnlyTheFirstVisibleOne) {
  // With no window in the list the call has nothing to focus and must simply return.
  application_.ApplyToFirstWindow();
  // Added first but invisible, so taking the head of the list without checking visibility would
  // fail here.
  FakeWindow hidden(false, false);
  FakeWindow first(false);
  FakeWindow second(false);
  application_.ApplyToFirstWindow();
  EXPECT_FALSE(hidden.focused);
  EXPECT_TRUE(first.focused);
  EXPECT_FALSE(second.focused);
}

TEST_F(ApplicationTest, FinishLaunchingSetsReadyOnceAndMakesTheUserDataDirectory) {
  EXPECT_FALSE(application_.is_ready());
  application_.NotifyLaunching();
  application_.FinishLaunching(tasks::Value(tasks::Value::Dictionary()));
  application_.NotifyMainLoopStarting();
  EXPECT_TRUE(application_.is_ready());
  EXPECT_EQ(observer_.events,
            (std::vector<std::string>{"launching", "launch-finished", "main-loop-starting"}));
  std::string product;
  // The directory is named after the product in the version resource, so the expected path is
  // built from the same source.
  ReadVersionResourceName(product);
  EXPECT_TRUE(std::filesystem::is_directory(config_home_ / product));
}

TEST_F(ApplicationTest, NameAndVersionOverridesFallBackToTheBuildSettings) {
  const std::string built_name = application_.GetName();
  EXPECT_FALSE(built_name.empty());
  application_.SetName("Other");
  EXPECT_EQ(application_.GetName(), "Other");
  application_.SetName("");
  EXPECT_EQ(application_.GetName(), built_name);
  application_.SetVersion("9.9");
  EXPECT_EQ(application_.GetVersion(), "9.9");
  application_.SetVersion("");
  // Checks only that the override is gone; the built version is not compared, unlike the name
  // above.
  EXPECT_NE(application_.GetVersion(), "9.9");
}

}  // namespace
}  // namespace host
