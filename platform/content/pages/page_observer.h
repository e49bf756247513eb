// PageObserver: hears of a page's frames going, of its finished navigations and of the page
// itself going. PageDestroyed comes first in the page's destructor, before its user data is
// destroyed and while the page is still whole: an observer that is not user data of the page
// leaves then (or earlier). Observers do not own the page nor it them. UI thread only.
#pragma once

namespace content {

class Frame;
class NavigationHandle;

class PageObserver {
 public:
  // `frame` is still whole but about to be destroyed.
  virtual void FrameDeleted(Frame* /*frame*/) {}
  virtual void DidFinishNavigation(NavigationHandle* /*navigation*/) {}
  virtual void PageDestroyed() {}

 protected:
  virtual ~PageObserver() = default;
};

}  // namespace content
