#include "platform/content/pages/page.h"

namespace content {

Page::~Page() {
  observers_.Notify([](PageObserver& observer) { observer.PageDestroyed(); });
  // User data goes while the page is whole, so that a record may still leave the observers.
  ClearUserData();
}

void Page::NotifyFrameDeleted(Frame* frame) {
  if (frame == main_frame_) main_frame_ = nullptr;
  observers_.Notify([frame](PageObserver& observer) { observer.FrameDeleted(frame); });
}

void Page::NotifyNavigationFinished(NavigationHandle* navigation) {
  observers_.Notify(
      [navigation](PageObserver& observer) { observer.DidFinishNavigation(navigation); });
}

}  // namespace content
