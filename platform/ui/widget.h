// Widget: a top-level window of the toolkit. Made empty; Init gives it its native part (a
// PlatformWindow) and its delegate; Close takes the native part away again and tells the
// delegate. A widget is owned by the object that made it (a native window) and is not
// reopened after Close. UI thread only.
#pragma once

#include <memory>
#include <string>

#include "platform/ui/platform_window.h"
#include "platform/ui/widget_delegate.h"

namespace ui {

class Widget {
 public:
  Widget() = default;
  Widget(const Widget&) = delete;
  Widget& operator=(const Widget&) = delete;
  ~Widget();

  // Makes the native part; a widget that already has one or was closed keeps what it has.
  void Init(WidgetDelegate* delegate);
  // Drops the native part and tells the delegate; nothing once the widget has none.
  void Close();

  [[nodiscard]] bool HasNativeWidget() const { return native_window_ != nullptr; }
  // Null while the widget has no native part.
  [[nodiscard]] PlatformWindow* GetNativeWindow() const { return native_window_.get(); }
  [[nodiscard]] WidgetDelegate* delegate() const { return delegate_; }
  // The delegate's title; empty without a delegate.
  [[nodiscard]] std::u16string GetWindowTitle() const;

 private:
  WidgetDelegate* delegate_ = nullptr;
  std::unique_ptr<PlatformWindow> native_window_;
  bool closed_ = false;
};

}  // namespace ui
