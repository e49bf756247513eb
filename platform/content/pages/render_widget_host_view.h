// RenderWidgetHostView: the host's view of what a render widget draws. A page rendered
// offscreen has a view that answers IsOffscreen true; only such a view may be taken for the
// offscreen render view that implements it (there is no run-time type test). The page layer
// owns the view; UI thread only.
#pragma once

namespace content {

class RenderWidgetHostView {
 public:
  [[nodiscard]] virtual bool IsOffscreen() const = 0;

 protected:
  virtual ~RenderWidgetHostView() = default;
};

}  // namespace content
