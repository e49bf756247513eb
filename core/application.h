// Application: the native side of the application's lifecycle in the main process: the
// ready flag, the quit and exit sequences, the promise that scripts await until ready, the
// name and version overrides and the badge count, with observers told of every step. Exactly
// one exists, owned by ApplicationServices; GetApplication (core/application_services.h)
// returns it. It observes the window list from construction to destruction. Main thread only.
#pragma once

#include <v8.h>

#include <memory>
#include <string>

#include "binding/promise.h"
#include "common/observers/observer_list.h"
#include "core/application_observer.h"
#include "core/window_list_observer.h"
#include "platform/tasks/callbacks/repeatable_callback.h"
#include "platform/tasks/callbacks/run_once_callback.h"
#include "platform/tasks/formats/value.h"

namespace script {
class CallArguments;
}

namespace host {

class Application final : public WindowListObserver {
 public:
  // `set_exit_code` stores the process's exit code; it answers false while the main loop
  // does not run yet.
  explicit Application(tasks::RepeatableCallback<bool(int)> set_exit_code);
  Application(const Application&) = delete;
  Application& operator=(const Application&) = delete;
  ~Application();

  void AddObserver(ApplicationObserver* observer);
  void RemoveObserver(ApplicationObserver* observer);

  [[nodiscard]] bool is_ready() const { return ready_; }
  [[nodiscard]] bool is_shut_down() const { return shut_down_; }
  [[nodiscard]] bool is_quitting() const { return quitting_; }
  [[nodiscard]] bool is_exiting() const { return exiting_; }

  // Start-up notifications, sent by ApplicationServices in this order.
  void NotifyBeforeThreadsCreated();
  void NotifyLaunching();
  void FinishLaunching(tasks::Value launch_information);
  void NotifyMainLoopStarting();
  // Keeps the closure that ends the main loop; posts it at once when already shut down.
  void SetQuitClosure(tasks::RunOnceClosure quit_closure);
  void NotifyAccessibilityChanged();

  // Asks the observers, then closes the windows; any of them may cancel.
  void Quit();
  // Ends the process with `exit_code`: at once while the main loop does not run yet, else
  // through the shutdown without asking anyone.
  void Exit(int exit_code);
  // The script's exit: the code is the call's next argument, 0 when that is no 32-bit integer.
  void Exit(script::CallArguments* arguments);

  // Focuses the first visible window, in list order.
  void ApplyToFirstWindow();

  // One promise per application, resolved when the application is ready. Needs an entered
  // context of `isolate`.
  [[nodiscard]] v8::Local<v8::Promise> WhenReady(v8::Isolate* isolate);

  [[nodiscard]] std::string GetName() const;
  void SetName(const std::string& name);
  [[nodiscard]] std::string GetVersion() const;
  void SetVersion(const std::string& version);
  [[nodiscard]] int GetBadgeCount() const { return badge_count_; }
  void SetBadgeCount(int count) { badge_count_ = count; }

  // WindowListObserver:
  void OnWindowAllClosed() override;
  void OnWindowCloseCancelled(ListedWindow* window) override;

 private:
  void WillQuit();
  void Shutdown();
  void ResolveReadyPromise();

  const tasks::RepeatableCallback<bool(int)> set_exit_code_;
  bool quitting_ = false;
  ObserverList<ApplicationObserver> observers_;
  bool exiting_ = false;
  bool ready_ = false;
  bool shut_down_ = false;
  tasks::RunOnceClosure quit_closure_;
  int badge_count_ = 0;
  std::unique_ptr<Promise> ready_promise_;
};

}  // namespace host
