// ListedWindow: what the process-wide window list and the application need of a native
// window: a close that the page may cancel, one that cannot be cancelled, and its visibility
// and focus. Native windows implement it and are
// listed from the end of their construction until they have closed. Main thread only.
#pragma once

namespace host {

class ListedWindow {
 public:
  // Asks the page first; a cancelled close is reported through WindowList::WindowCloseCancelled.
  virtual void Close() = 0;
  // Closes at once, without asking the page.
  virtual void CloseImmediately() = 0;

  [[nodiscard]] virtual bool IsVisible() const = 0;
  virtual void Focus(bool focus) = 0;

 protected:
  virtual ~ListedWindow() = default;
};

}  // namespace host
