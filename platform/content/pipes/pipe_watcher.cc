/*
 * Connects a callback to one end of a PipeBuffer: Watch stores the end and the callback, and each
 * Arm asks the buffer for one notification. Watch alone requests nothing.
 */
#include "platform/content/pipes/pipe_watcher.h"

#include <utility>

#include "platform/tasks/logging/check.h"
#include "platform/tasks/loop/current_thread.h"

namespace content {

PipeWatcher::~PipeWatcher() { Cancel(); }

void PipeWatcher::Watch(const PipeProducer& producer, PipeBuffer::WatchCallback callback) {
  Start(producer.buffer(), PipeBuffer::End::kProducer, std::move(callback));
}

void PipeWatcher::Watch(const PipeConsumer& consumer, PipeBuffer::WatchCallback callback) {
  Start(consumer.buffer(), PipeBuffer::End::kConsumer, std::move(callback));
}

void PipeWatcher::Start(std::shared_ptr<PipeBuffer> buffer, PipeBuffer::End end,
                        PipeBuffer::WatchCallback callback) {
  // Needs a valid end and no watch in progress; call Cancel before watching another end.
  TASKS_CHECK(buffer && !buffer_);
  buffer_ = std::move(buffer);
  end_ = end;
  // The watcher holds the lasting strong reference, while the buffer gets weak ones.
  callback_ = std::make_shared<const PipeBuffer::WatchCallback>(std::move(callback));
}

void PipeWatcher::Arm() {
  TASKS_CHECK(buffer_);
  // Uses the calling thread's poster, so the callback arrives where Arm was called.
  buffer_->Arm(end_, tasks::CurrentThread::GetTaskPoster(), callback_);
}

void PipeWatcher::Cancel() {
  if (!buffer_) return;
  buffer_->Disarm(end_);
  buffer_.reset();
  // Notifications already posted hold the callback weakly; releasing it makes them no-ops.
  callback_.reset();
}

}  // namespace content
