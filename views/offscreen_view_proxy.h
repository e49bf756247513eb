// OffscreenViewProxy: stands for a toolkit view (a popup) on a page that is rendered
// offscreen: the view paints into a bitmap and hands it over (SetBitmap), and the proxy's
// observer, the offscreen render view, composes the picture at the proxy's bounds. The proxy
// owns its bitmap and does not own the view or the observer; the view clears its link
// (ResetView) before the proxy goes, and the observer is told when it goes. Main
// (user-interface) thread only.
#pragma once

#include "platform/ui/geometry/rect.h"
#include "platform/ui/graphics/bitmap.h"
#include "platform/ui/views/view.h"
#include "views/offscreen_view_proxy_observer.h"

namespace host {

class OffscreenViewProxy {
 public:
  explicit OffscreenViewProxy(ui::View* view) : view_(view) {}
  OffscreenViewProxy(const OffscreenViewProxy&) = delete;
  OffscreenViewProxy& operator=(const OffscreenViewProxy&) = delete;
  ~OffscreenViewProxy();

  [[nodiscard]] ui::View* view() const { return view_; }
  void ResetView() { view_ = nullptr; }

  [[nodiscard]] const ui::Rect& bounds() const { return bounds_; }
  void SetBounds(const ui::Rect& bounds) { bounds_ = bounds; }

  [[nodiscard]] const ui::Bitmap& bitmap() const { return bitmap_; }
  // Keeps a copy of `bitmap` and tells the observer, only when an observer is set and the
  // bitmap has the size of the bounds; otherwise nothing.
  void SetBitmap(const ui::Bitmap& bitmap);

  [[nodiscard]] OffscreenViewProxyObserver* observer() const { return observer_; }
  // Only the observer sets itself (or null).
  void SetObserver(OffscreenViewProxyObserver* observer) { observer_ = observer; }

 private:
  ui::View* view_;
  ui::Rect bounds_;
  ui::Bitmap bitmap_;
  OffscreenViewProxyObserver* observer_ = nullptr;
};

}  // namespace host
