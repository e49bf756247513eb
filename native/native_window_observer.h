// NativeWindowObserver: told about a native window's state changes, in the order of the
// window's observer list. Observers join with NativeWindow::AddObserver and must leave before
// they are destroyed. Where an operation takes a prevent flag, the observer may set it to true
// to veto what is about to happen; it never clears it. UI thread only.
#pragma once

#include <cstdint>
#include <string>

#include "platform/tasks/callbacks/observer_base.h"
#include "platform/ui/geometry/rect.h"

namespace host {

// The edge or corner a user resize drags.
enum class ResizeEdge : int32_t {
  kTop = 0,
  kBottom = 1,
  kLeft = 2,
  kRight = 3,
  kTopLeft = 4,
  kTopRight = 5,
  kBottomLeft = 6,
  kBottomRight = 7,
};

class NativeWindowObserver : public tasks::ObserverBase {
 public:
  // The two phases of a close request.
  virtual void OnCloseRequested(bool* /*prevent*/) {}
  virtual void OnClosing(bool* /*prevent*/) {}
  // Once per window.
  virtual void OnClosed() {}
  virtual void OnSessionEnd() {}
  virtual void OnBlur() {}
  virtual void OnFocus() {}
  virtual void OnShow() {}
  virtual void OnHide() {}
  virtual void OnMaximize() {}
  virtual void OnUnmaximize() {}
  virtual void OnMinimize() {}
  virtual void OnRestore() {}
  // A set flag keeps the old bounds.
  virtual void OnWillResize(ui::Rect* /*new_bounds*/, ResizeEdge* /*edge*/, bool* /*prevent*/) {}
  virtual void OnResize() {}
  virtual void OnResized() {}
  // A set flag keeps the old position.
  virtual void OnWillMove(ui::Rect* /*new_bounds*/, bool* /*prevent*/) {}
  virtual void OnMove() {}
  virtual void OnMoved() {}
  virtual void OnEnterFullScreen() {}
  virtual void OnLeaveFullScreen() {}
  virtual void OnContentEnterFullScreen() {}
  virtual void OnContentLeaveFullScreen() {}
  virtual void OnAlwaysOnTopChanged() {}
  // Screen coordinates; a set flag marks the menu request as handled.
  virtual void OnSystemContextMenu(int32_t /*x*/, int32_t /*y*/, bool* /*prevent*/) {}
  virtual void OnWindowMessage(uint32_t /*message*/, uint32_t /*first*/, uint32_t /*second*/) {}
  virtual void OnAppCommand(const std::string& /*command*/) {}
  // Never with an empty rectangle.
  virtual void OnOverlayRectChanged(const ui::Rect* /*overlay*/) {}

 protected:
  ~NativeWindowObserver() = default;
};

}  // namespace host
