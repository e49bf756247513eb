// ListedWindow: what the process-wide window list needs of a native window: a close that the
// page may cancel, and one that cannot be cancelled. Native windows implement it and are
// listed from the end of their construction until they have closed. Main thread only.
#pragma once

namespace host {

class ListedWindow {
 public:
  // Asks the page first; a cancelled close is reported through WindowList::WindowCloseCancelled.
  virtual void Close() = 0;
  // Closes at once, without asking the page.
  virtual void CloseImmediately() = 0;

 protected:
  virtual ~ListedWindow() = default;
};

}  // namespace host
