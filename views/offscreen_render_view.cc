#include "views/offscreen_render_view.h"

#include "platform/ui/graphics/cairo_canvas.h"

namespace host {

OffscreenRenderView::OffscreenRenderView(ui::Size size, ui::Color background)
    : size_(size), background_(background) {}

OffscreenRenderView::~OffscreenRenderView() {
  for (OffscreenViewProxy* proxy : proxies_) proxy->SetObserver(nullptr);
}

void OffscreenRenderView::AddViewProxy(OffscreenViewProxy* proxy) {
  OffscreenViewProxyObserver* const earlier = proxy->observer();
  if (earlier == this) return;
  // Must come before SetObserver(this): a removal resets the proxy's observer to null and would
  // undo the new link.
  if (earlier != nullptr) earlier->RemoveViewProxy(proxy);
  proxy->SetObserver(this);
  proxies_.insert(proxy);
}

void OffscreenRenderView::RemoveViewProxy(OffscreenViewProxy* proxy) {
  if (proxies_.erase(proxy) == 0) return;
  proxy->SetObserver(nullptr);
  ComposeFrame();  // the picture it showed goes with it
}

void OffscreenRenderView::OnProxyViewPaint(const ui::Rect&) { ComposeFrame(); }

void OffscreenRenderView::ComposeFrame() {
  if (frame_.IsEmpty()) frame_ = ui::Bitmap(size_.width, size_.height, ui::Bitmap::Alpha::kOpaque);
  if (frame_.IsEmpty()) return;  // no size, or more than an image can hold
  ui::CairoCanvas canvas(frame_);
  // The bitmap is reused, so the background has to cover the previous frame first.
  canvas.DrawColor(background_);
  for (OffscreenViewProxy* proxy : proxies_) {
    canvas.DrawBitmap(proxy->bitmap(), proxy->bounds().x, proxy->bounds().y);
  }
  ++frame_count_;
}

}  // namespace host
