// WidgetDelegate: what a top-level Widget asks of the object that shows itself through it:
// the widget, and the title to give the window. The delegate outlives its widget's native
// part, and is told when that part goes. UI thread only.
#pragma once

#include <string>

namespace ui {

class Widget;

class WidgetDelegate {
 public:
  [[nodiscard]] virtual Widget* GetWidget() = 0;
  // The toolkit's default is no title.
  [[nodiscard]] virtual std::u16string GetWindowTitle() const { return std::u16string(); }
  // The widget's native part has gone (the widget closed).
  virtual void WidgetClosed() {}

 protected:
  virtual ~WidgetDelegate() = default;
};

}  // namespace ui
