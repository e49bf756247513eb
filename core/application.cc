#include "core/application.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "core/application_overrides.h"
#include "core/listed_window.h"
#include "core/path_lookup.h"
#include "core/version_resource.h"
#include "core/window_list.h"
#include "platform/script/call_arguments.h"
#include "platform/tasks/files/file_system.h"
#include "platform/tasks/logging/log_message.h"
#include "platform/tasks/loop/current_thread.h"
#include "platform/tasks/pool/scoped_allow_blocking.h"

namespace host {
namespace {

// A script's override when it set one, else what the executable was built with.
std::string OverrideOrBuilt(const std::string& override_text, void (*read_built)(std::string&)) {
  // Empty counts as unset, so setting an empty name or version brings the built-in one back.
  if (!override_text.empty()) return override_text;
  std::string built;
  read_built(built);
  return built;
}

}  // namespace

Application::Application(tasks::RepeatableCallback<bool(int)> set_exit_code)
    : set_exit_code_(std::move(set_exit_code)) {
  WindowList::AddObserver(this);
}

Application::~Application() { WindowList::RemoveObserver(this); }

void Application::AddObserver(ApplicationObserver* observer) {
  ObserverListAdd(observers_, observer);
}

void Application::RemoveObserver(ApplicationObserver* observer) {
  ObserverListRemove(observers_, observer);
}

void Application::NotifyBeforeThreadsCreated() {
  for (ApplicationObserver& observer : observers_) observer.OnBeforeThreadsCreated();
}

void Application::NotifyLaunching() {
  for (ApplicationObserver& observer : observers_) observer.OnLaunching();
}

void Application::FinishLaunching(tasks::Value launch_information) {
  {
    const tasks::ScopedAllowBlocking allow_blocking;
    if (const std::optional<tasks::FilePath> directory = LookUpPath(kUserDataDirectoryKey)) {
      static_cast<void>(tasks::CreateDirectories(*directory));
    }
  }
  ready_ = true;
  if (ready_promise_) ResolveReadyPromise();
  for (ApplicationObserver& observer : observers_) observer.OnLaunchFinished(launch_information);
}

void Application::NotifyMainLoopStarting() {
  for (ApplicationObserver& observer : observers_) observer.OnMainLoopStarting();
}

void Application::SetQuitClosure(tasks::RunOnceClosure quit_closure) {
  if (shut_down_) {
    // Shutdown has already run and will not run again, so the closure is posted here; stored, it
    // would never be used.
    tasks::CurrentThread::PostTask(tasks::SourceLocation::Current(), std::move(quit_closure));
    return;
  }
  quit_closure_ = std::move(quit_closure);
}

void Application::NotifyAccessibilityChanged() {
  for (ApplicationObserver& observer : observers_) observer.OnAccessibilityChanged();
}

void Application::Quit() {
  // While a quit is under way the observers are not asked again; a cancelled quit leaves quitting_
  // false, so a later call starts afresh.
  if (quitting_) return;
  bool cancel = false;
  // The loop does not stop at the first cancel, so the remaining observers hear of the request
  // too.
  for (ApplicationObserver& observer : observers_) observer.OnQuitRequested(&cancel);
  quitting_ = !cancel;
  if (!quitting_) return;
  if (WindowList::IsEmpty()) {
    WillQuit();
  } else {
    WindowList::CloseAllWindows();
  }
}

void Application::Exit(int exit_code) {
  if (!set_exit_code_.Run(exit_code)) {
    // Nothing has started that could be cleaned up in order; leave at once.
    std::fflush(nullptr);
    // Skips atexit handlers and static destructors, and need not flush open streams, hence the
    // fflush before it.
    std::_Exit(exit_code);
  }
  // Both flags must be set before the windows go, since OnWindowAllClosed tests exiting_ first and
  // then goes straight to Shutdown, past WillQuit and its question.
  quitting_ = true;
  exiting_ = true;
  if (WindowList::IsEmpty()) {
    Shutdown();
  } else {
    WindowList::DestroyAllWindows();
  }
}

void Application::Exit(script::CallArguments* arguments) {
  int32_t exit_code = 0;
  if (!arguments->GetNext(&exit_code)) exit_code = 0;
  Exit(exit_code);
}

void Application::OnWindowAllClosed() {
  if (exiting_) {
    Shutdown();
  } else if (quitting_) {
    WillQuit();
  } else {
    for (ApplicationObserver& observer : observers_) observer.OnAllWindowsClosed();
  }
}

// One window that stays open calls off the whole quit; if the windows are all closed later,
// observers get OnAllWindowsClosed instead of a resumed quit.
void Application::OnWindowCloseCancelled(ListedWindow* /*window*/) { quitting_ = false; }

void Application::WillQuit() {
  if (shut_down_) return;
  bool cancel = false;
  for (ApplicationObserver& observer : observers_) observer.OnShutdownPending(&cancel);
  if (cancel) {
    quitting_ = false;
    return;
  }
  Shutdown();
}

void Application::Shutdown() {
  if (shut_down_) return;
  // Set before the observers run, so a nested call from one of them returns at once and OnShutdown
  // is not announced twice.
  shut_down_ = true;
  quitting_ = true;
  for (ApplicationObserver& observer : observers_) observer.OnShutdown();
  if (quit_closure_) {
    // Posted rather than run here, so the calls that led to the shutdown can return first.
    tasks::CurrentThread::PostTask(tasks::SourceLocation::Current(), std::move(quit_closure_));
    quit_closure_.Reset();
  }
}

void Application::ApplyToFirstWindow() {
  for (ListedWindow* window : WindowList::GetWindows()) {
    if (window->IsVisible()) {
      window->Focus(true);
      return;
    }
  }
}

v8::Local<v8::Promise> Application::WhenReady(v8::Isolate* isolate) {
  if (!ready_promise_) {
    ready_promise_ = std::make_unique<Promise>(isolate);
    // Covers a first request made after launch, when FinishLaunching found no promise to resolve.
    if (ready_) ResolveReadyPromise();
  }
  return ready_promise_->GetHandle();
}

void Application::ResolveReadyPromise() {
  if (ready_promise_->Resolve().IsNothing()) {
    TASKS_LOG(kWarning) << "the ready promise could not be resolved";
  }
}

std::string Application::GetName() const {
  return OverrideOrBuilt(ApplicationNameOverride(), &ReadVersionResourceName);
}

void Application::SetName(const std::string& name) { ApplicationNameOverride() = name; }

std::string Application::GetVersion() const {
  return OverrideOrBuilt(ApplicationVersionOverride(), &ReadVersionResourceVersion);
}

void Application::SetVersion(const std::string& version) { ApplicationVersionOverride() = version; }

}  // namespace host
