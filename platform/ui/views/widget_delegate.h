// WidgetDelegate: what a top-level Widget asks of the object that shows itself through it:
// the widget, the title to give the window and the view to show in it. The delegate outlives
// its widget's native part, and is told when that part goes. UI thread only.
#pragma once

#include <string>

namespace ui {

class View;
class Widget;

class WidgetDelegate {
 public:
  [[nodiscard]] virtual Widget* GetWidget() = 0;
  // The toolkit's default is no title.
  [[nodiscard]] virtual std::u16string GetWindowTitle() const { return std::u16string(); }
  // The widget's native part has gone (the widget closed).
  virtual void WidgetClosed() {}
  // The view the widget shows, which it hosts from Init; none by default.
  [[nodiscard]] virtual View* GetContentsView() { return nullptr; }
  // A widget that owns itself is done with its delegate, after closing.
  virtual void DeleteDelegate() {}

 protected:
  virtual ~WidgetDelegate() = default;
};

}  // namespace ui
