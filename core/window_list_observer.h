// WindowListObserver: told about the process-wide window list's changes. Observers join
// with WindowList::AddObserver and must leave before they are destroyed. Main thread only.
#pragma once

#include "platform/tasks/callbacks/observer_base.h"

namespace host {

class ListedWindow;

class WindowListObserver : public tasks::ObserverBase {
 public:
  virtual void OnWindowAdded(ListedWindow* /*window*/) {}
  virtual void OnWindowRemoved(ListedWindow* /*window*/) {}
  virtual void OnWindowCloseCancelled(ListedWindow* /*window*/) {}
  virtual void OnWindowAllClosed() {}

 protected:
  ~WindowListObserver() = default;
};

}  // namespace host
