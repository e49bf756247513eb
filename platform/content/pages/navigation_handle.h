// NavigationHandle: what the page layer tells a page's observers of a navigation that has
// finished: whether it ran in the page's main frame and whether it committed (a navigation
// that was stopped, failed or only downloaded did not). A plain value; UI thread.
#pragma once

namespace content {

class NavigationHandle {
 public:
  NavigationHandle(bool in_main_frame, bool committed)
      : in_main_frame_(in_main_frame), committed_(committed) {}

  [[nodiscard]] bool IsInMainFrame() const { return in_main_frame_; }
  [[nodiscard]] bool HasCommitted() const { return committed_; }

 private:
  bool in_main_frame_;
  bool committed_;
};

}  // namespace content
