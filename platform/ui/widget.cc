#include "platform/ui/widget.h"

namespace ui {

// The owner closes the widget before it goes; a native part still here is dropped quietly,
// since the delegate may already be half destroyed.
Widget::~Widget() = default;

void Widget::Init(WidgetDelegate* delegate) {
  if (native_window_ || closed_) return;
  delegate_ = delegate;
  native_window_ = std::make_unique<PlatformWindow>();
}

void Widget::Close() {
  if (!native_window_) return;
  native_window_.reset();
  closed_ = true;
  if (delegate_ != nullptr) delegate_->WidgetClosed();
}

std::u16string Widget::GetWindowTitle() const {
  return delegate_ != nullptr ? delegate_->GetWindowTitle() : std::u16string();
}

}  // namespace ui
