// RenderViewHost: the host side of a page's view in a render process: it owns the widget host
// that takes the view's input and keeps the view's bounds in screen coordinates. The page layer
// owns it; UI thread only.
#pragma once

#include "platform/content/pages/widget_host.h"
#include "platform/ui/geometry/rect.h"

namespace content {

class PageViewHost;
class RenderProcess;

class RenderViewHost {
 public:
  // Both may be null (a view not yet in a process).
  explicit RenderViewHost(RenderProcess* process = nullptr, PageViewHost* view = nullptr)
      : widget_(process, view) {}
  RenderViewHost(const RenderViewHost&) = delete;
  RenderViewHost& operator=(const RenderViewHost&) = delete;

  [[nodiscard]] WidgetHost* GetWidget() { return &widget_; }
  [[nodiscard]] const ui::Rect& GetViewBounds() const { return view_bounds_; }
  void SetViewBounds(const ui::Rect& bounds) { view_bounds_ = bounds; }

 private:
  WidgetHost widget_;
  ui::Rect view_bounds_;
};

}  // namespace content
