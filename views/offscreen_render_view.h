// OffscreenRenderView: the view of a page that is rendered offscreen. It composes each frame
// into a bitmap of its size: the page's picture (its background colour here), then the picture
// of every toolkit view shown over the page (a popup, through an OffscreenViewProxy) at the
// proxy's bounds, in the order of its set of proxies. It observes the proxies added to it and
// composes a new frame whenever one of them holds a new picture. It does not own the proxies:
// a proxy leaves it when it goes, and the view lets go of the proxies still held when it goes
// itself. It is the render-widget-host view of such a page, the one that answers IsOffscreen.
// Main (user-interface) thread only.
#pragma once

#include <set>

#include "platform/content/pages/render_widget_host_view.h"
#include "platform/ui/geometry/size.h"
#include "platform/ui/graphics/bitmap.h"
#include "platform/ui/graphics/color.h"
#include "views/offscreen_view_proxy.h"
#include "views/offscreen_view_proxy_observer.h"

namespace host {

class OffscreenRenderView final : public content::RenderWidgetHostView,
                                  public OffscreenViewProxyObserver {
 public:
  OffscreenRenderView(ui::Size size, ui::Color background);
  OffscreenRenderView(const OffscreenRenderView&) = delete;
  OffscreenRenderView& operator=(const OffscreenRenderView&) = delete;
  ~OffscreenRenderView() override;

  // content::RenderWidgetHostView:
  [[nodiscard]] bool IsOffscreen() const override { return true; }

  // Becomes the proxy's observer (taking it from an earlier one) and holds it.
  void AddViewProxy(OffscreenViewProxy* proxy);
  [[nodiscard]] bool HasViewProxy(OffscreenViewProxy* proxy) const {
    return proxies_.contains(proxy);
  }

  // The last frame composed; empty before the first.
  [[nodiscard]] const ui::Bitmap& frame() const { return frame_; }
  [[nodiscard]] int frame_count() const { return frame_count_; }

  // OffscreenViewProxyObserver:
  void OnProxyViewPaint(const ui::Rect& bounds) override;
  void RemoveViewProxy(OffscreenViewProxy* proxy) override;

 private:
  void ComposeFrame();

  const ui::Size size_;
  const ui::Color background_;
  std::set<OffscreenViewProxy*> proxies_;
  ui::Bitmap frame_;
  int frame_count_ = 0;
};

}  // namespace host
