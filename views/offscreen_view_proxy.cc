/*
 * Copies a painted picture before reporting it, so the observer reads the proxy's own bitmap, and
 * unlinks from the observer on destruction.
 */
#include "views/offscreen_view_proxy.h"

namespace host {

OffscreenViewProxy::~OffscreenViewProxy() {
  if (observer_ != nullptr) observer_->RemoveViewProxy(this);
}

void OffscreenViewProxy::SetBitmap(const ui::Bitmap& bitmap) {
  if (observer_ == nullptr || bitmap.width() != bounds_.width ||
      bitmap.height() != bounds_.height) {
    return;
  }
  bitmap_ = bitmap.Copy();
  observer_->OnProxyViewPaint(bounds_);
}

}  // namespace host
