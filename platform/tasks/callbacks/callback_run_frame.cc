#include "platform/tasks/callbacks/callback_run_frame.h"

namespace tasks::internal {

void CallbackRunFrame::ReleaseWhileRunning(std::shared_ptr<const void> reference) {
  CallbackRunFrame* outermost = nullptr;
  for (CallbackRunFrame* frame = innermost_; frame != nullptr; frame = frame->outer_) {
    if (frame->state_ == reference.get()) outermost = frame;
  }
  // A frame that already holds a reference keeps the state alive; this one may go.
  if (outermost != nullptr && !outermost->kept_) outermost->kept_ = std::move(reference);
}

}  // namespace tasks::internal
