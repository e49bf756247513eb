// ViewObserver: told when an observed View's bounds change and when it is being deleted.
// Main (user-interface) thread. Observers leave before they are destroyed.
#pragma once

namespace ui {

class View;

class ViewObserver {
 public:
  virtual void OnViewBoundsChanged(View& observed) { static_cast<void>(observed); }
  // The view is still whole; the observer is removed right after.
  virtual void OnViewIsDeleting(View& observed) { static_cast<void>(observed); }

 protected:
  ~ViewObserver() = default;
};

}  // namespace ui
