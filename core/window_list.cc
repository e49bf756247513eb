#include "core/window_list.h"

#include <algorithm>

#include "common/observers/observer_list.h"
#include "core/listed_window.h"
#include "core/window_list_observer.h"

namespace host {
namespace {

std::vector<ListedWindow*>& Windows() {
  // Never deleted, so the list stays usable while other static objects are destroyed at exit.
  static auto* const windows = new std::vector<ListedWindow*>();
  return *windows;
}

ObserverList<WindowListObserver>& Observers() {
  static auto* const observers = new ObserverList<WindowListObserver>();
  return *observers;
}

// Compares addresses without dereferencing, so the pointer may belong to a window already
// destroyed.
bool IsListed(ListedWindow* window) {
  const std::vector<ListedWindow*>& windows = Windows();
  return std::find(windows.begin(), windows.end(), window) != windows.end();
}

}  // namespace

void WindowList::AddWindow(ListedWindow* window) {
  Windows().push_back(window);
  for (WindowListObserver& observer : Observers()) observer.OnWindowAdded(window);
}

void WindowList::RemoveWindow(ListedWindow* window) {
  std::erase(Windows(), window);
  for (WindowListObserver& observer : Observers()) observer.OnWindowRemoved(window);
  // Tested after the removal notices: a window added by an observer during them prevents the
  // all-closed notice.
  if (Windows().empty()) {
    for (WindowListObserver& observer : Observers()) observer.OnWindowAllClosed();
  }
}

void WindowList::WindowCloseCancelled(ListedWindow* window) {
  for (WindowListObserver& observer : Observers()) observer.OnWindowCloseCancelled(window);
}

std::vector<ListedWindow*> WindowList::GetWindows() { return Windows(); }

bool WindowList::IsEmpty() { return Windows().empty(); }

void WindowList::AddObserver(WindowListObserver* observer) {
  ObserverListAdd(Observers(), observer);
}

void WindowList::RemoveObserver(WindowListObserver* observer) {
  ObserverListRemove(Observers(), observer);
}

// A window's close may destroy others, so each one is looked up again before it is asked.
void WindowList::CloseAllWindows() {
  for (ListedWindow* window : GetWindows()) {
    // With A and B listed, if closing A removes B, the copy still holds B's pointer and this test
    // skips it.
    if (IsListed(window)) window->Close();
  }
}

void WindowList::DestroyAllWindows() {
  for (ListedWindow* window : GetWindows()) {
    if (IsListed(window)) window->CloseImmediately();
  }
}

}  // namespace host
