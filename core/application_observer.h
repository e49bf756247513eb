// ApplicationObserver: told about every step of the application's lifecycle, in list order.
// Observers join with Application::AddObserver and must leave before they are destroyed.
// Cancel flags are false on entry; an observer may only set them. Main thread only.
#pragma once

#include "platform/tasks/callbacks/observer_base.h"
#include "platform/tasks/formats/value.h"

namespace host {

class ApplicationObserver : public tasks::ObserverBase {
 public:
  virtual void OnQuitRequested(bool* /*cancel*/) {}
  virtual void OnShutdownPending(bool* /*cancel*/) {}
  virtual void OnAllWindowsClosed() {}
  virtual void OnShutdown() {}
  virtual void OnLaunching() {}
  virtual void OnLaunchFinished(const tasks::Value& /*launch_information*/) {}
  virtual void OnAccessibilityChanged() {}
  virtual void OnMainLoopStarting() {}
  virtual void OnBeforeThreadsCreated() {}

 protected:
  ~ApplicationObserver() = default;
};

}  // namespace host
