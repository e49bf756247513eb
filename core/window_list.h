// WindowList: the process-wide list of native windows, in order of creation, and its
// observers. The list does not own the windows: each window adds itself when constructed and
// removes itself once it has closed. Main thread only; no locking.
#pragma once

#include <vector>

namespace host {

class ListedWindow;
class WindowListObserver;

class WindowList {
 public:
  WindowList() = delete;

  static void AddWindow(ListedWindow* window);
  // Also tells the observers that all windows are closed when the list becomes empty.
  static void RemoveWindow(ListedWindow* window);
  static void WindowCloseCancelled(ListedWindow* window);

  [[nodiscard]] static std::vector<ListedWindow*> GetWindows();
  [[nodiscard]] static bool IsEmpty();

  static void AddObserver(WindowListObserver* observer);
  static void RemoveObserver(WindowListObserver* observer);

  // Each asks every window of a snapshot that is still listed when its turn comes.
  static void CloseAllWindows();
  static void DestroyAllWindows();
};

}  // namespace host
