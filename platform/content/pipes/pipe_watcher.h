// PipeWatcher: watches one end of a data pipe for the sequence that owns the watcher. After
// Arm, the callback is posted to that sequence once the end is ready (readable or writable)
// or its peer has closed, then the watcher must be armed again. Destroying the watcher (or
// Cancel) guarantees that its callback never runs afterwards. Use it on one sequence only.
#pragma once

#include <memory>

#include "platform/content/pipes/pipe_buffer.h"
#include "platform/content/pipes/pipe_consumer.h"
#include "platform/content/pipes/pipe_producer.h"
#include "platform/content/pipes/pipe_signals.h"

namespace content {

class PipeWatcher {
 public:
  PipeWatcher() = default;
  PipeWatcher(const PipeWatcher&) = delete;
  PipeWatcher& operator=(const PipeWatcher&) = delete;
  ~PipeWatcher();

  // The end must outlive the watch (or the watcher must be cancelled first).
  void Watch(const PipeProducer& producer, PipeBuffer::WatchCallback callback);
  void Watch(const PipeConsumer& consumer, PipeBuffer::WatchCallback callback);
  void Arm();
  void Cancel();

 private:
  void Start(std::shared_ptr<PipeBuffer> buffer, PipeBuffer::End end,
             PipeBuffer::WatchCallback callback);

  std::shared_ptr<PipeBuffer> buffer_;
  PipeBuffer::End end_ = PipeBuffer::End::kConsumer;
  std::shared_ptr<const PipeBuffer::WatchCallback> callback_;
};

}  // namespace content
