// CallbackRunFrame: keeps a repeatable callback's shared state alive while it runs, without
// touching its reference count on every run. RepeatableCallback::Run opens a frame on the
// stack for the state it runs; a callback of this thread that would drop a reference to a
// state that is running here hands that reference to the outermost frame of that state, which
// drops it when the run returns. So a callback that releases itself while running (resets,
// destroys or overwrites its own holder) is freed only after the run, and a run that releases
// nothing costs no atomic operation. References dropped on other threads need no frame: while
// this thread runs the state, the callback it runs, or the frame, still counts as one of them.
// Frames belong to their thread and nest; internal to the callback headers.
#pragma once

#include <memory>
#include <utility>

namespace tasks::internal {

class CallbackRunFrame {
 public:
  explicit CallbackRunFrame(const void* state) : state_(state), outer_(innermost_) {
    innermost_ = this;
  }
  CallbackRunFrame(const CallbackRunFrame&) = delete;
  CallbackRunFrame& operator=(const CallbackRunFrame&) = delete;
  // Drops a reference it was handed only after it left the thread's frames, so that whatever
  // the state's destruction releases sees the frames that still run.
  ~CallbackRunFrame() { innermost_ = outer_; }

  // Drops `reference`, or hands it to the outermost frame running its state on this thread.
  template <typename State>
  static void Release(std::shared_ptr<State>&& reference) {
    if (innermost_ == nullptr || !reference) {
      reference.reset();
      return;
    }
    ReleaseWhileRunning(std::shared_ptr<const void>(std::move(reference)));
  }

 private:
  static void ReleaseWhileRunning(std::shared_ptr<const void> reference);

  // The innermost frame of this thread; null when no repeatable callback runs here.
  inline static thread_local CallbackRunFrame* innermost_ = nullptr;

  const void* state_;
  CallbackRunFrame* outer_;
  // A reference handed over during the run, dropped after the frame closed.
  std::shared_ptr<const void> kept_;
};

}  // namespace tasks::internal
