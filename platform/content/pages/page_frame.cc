#include "platform/content/pages/page_frame.h"

#include <utility>

#include "platform/content/pages/frame_registry.h"
#include "platform/content/pages/page.h"

namespace content {

PageFrame::PageFrame(int32_t process_id, int32_t routing_id, MessagePipeHandle channel,
                     std::shared_ptr<tasks::TaskPoster> poster)
    : process_id_(process_id),
      routing_id_(routing_id),
      channel_(std::move(channel), std::move(poster), this) {
  FrameRegistry::Add(this);
}

PageFrame::~PageFrame() {
  set_page(nullptr);
  FrameRegistry::Remove(this);
}

void PageFrame::set_page(Page* page) {
  if (page == page_) return;
  if (page_ != nullptr) {
    page_->RemoveObserver(this);
    // The frame is gone from its page as much as if it were destroyed; observers still see it
    // whole, page included.
    page_->NotifyFrameDeleted(this);
  }
  page_ = page;
  if (page_ != nullptr) page_->AddObserver(this);
}

void PageFrame::PageDestroyed() { page_ = nullptr; }

}  // namespace content
