// OffscreenViewProxyObserver: what an OffscreenViewProxy reports to (the offscreen render
// view that composes the proxy's pictures into the page's frames). Main (user-interface)
// thread.
#pragma once

#include "platform/ui/geometry/rect.h"

namespace host {

class OffscreenViewProxy;

class OffscreenViewProxyObserver {
 public:
  // The proxy holds a new picture for `bounds`.
  virtual void OnProxyViewPaint(const ui::Rect& bounds) = 0;
  // The proxy goes; the observer forgets it.
  virtual void RemoveViewProxy(OffscreenViewProxy* proxy) = 0;

 protected:
  ~OffscreenViewProxyObserver() = default;
};

}  // namespace host
