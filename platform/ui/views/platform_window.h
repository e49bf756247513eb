// PlatformWindow: the toolkit's native part of a top-level widget: what the platform knows of
// the window on screen, here its scale factor and the root of its accessibility tree. Owned by
// its Widget from Widget::Init until the widget closes. UI thread only.
#pragma once

#include "platform/ui/accessibility/accessibility_node_delegate.h"
#include "platform/ui/geometry/size.h"

namespace ui {

class PlatformWindow {
 public:
  PlatformWindow() = default;
  PlatformWindow(const PlatformWindow&) = delete;
  PlatformWindow& operator=(const PlatformWindow&) = delete;

  // Device pixels per layout pixel of the screen the window is on.
  [[nodiscard]] double scale_factor() const { return scale_factor_; }
  void set_scale_factor(double scale) { scale_factor_ = scale > 0 ? scale : 1.0; }
  // A layout size in device pixels, rounded to the nearest pixel.
  [[nodiscard]] Size ToDevicePixels(Size size) const;

  // The handle of the root node of the window's tree; null while it has none.
  [[nodiscard]] NativeAccessible accessibility_root() const { return accessibility_root_; }
  void set_accessibility_root(NativeAccessible root) { accessibility_root_ = root; }

 private:
  double scale_factor_ = 1.0;
  NativeAccessible accessibility_root_ = nullptr;
};

}  // namespace ui
