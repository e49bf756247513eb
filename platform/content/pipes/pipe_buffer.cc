/*
 * Moves bytes through a fixed ring whose state is a read position and a fill count; the write
 * position is derived from both. A transfer is either one copying call or a Begin and End pair
 * that lends out ring memory and settles the counters at the End. Whatever adds bytes, frees space
 * or closes an end then checks the other end's watch. If that watch is due, it is disarmed under
 * the lock and posted by the Notification destructor once the lock is released.
 */
#include "platform/content/pipes/pipe_buffer.h"

#include <algorithm>
#include <cstring>
#include <utility>

#include "platform/tasks/callbacks/bind.h"
#include "platform/tasks/logging/source_location.h"

namespace content {

PipeBuffer::PipeBuffer(std::unique_ptr<char[]> storage, uint32_t capacity)
    : storage_(std::move(storage)), capacity_(capacity) {}

PipeBuffer::~PipeBuffer() = default;

IoResult PipeBuffer::Write(const void* data, uint32_t* count, WriteMode mode) {
  Notification notification;
  const std::lock_guard lock(mutex_);
  if (closed_[Index(End::kConsumer)]) return IoResult::kFailedPrecondition;
  if (writing_) return IoResult::kBusy;
  const uint32_t space = capacity_ - size_;
  // Nothing is copied and `count` keeps the requested size when the whole block does not fit.
  if (mode == WriteMode::kAllOrNothing && *count > space) return IoResult::kOutOfRange;
  // Tested before the full-ring case, so a write of zero bytes succeeds even when no space is
  // left.
  if (*count == 0) return IoResult::kOk;
  if (space == 0) return IoResult::kShouldWait;
  const uint32_t total = std::min(*count, space);
  // The sum is taken in 64 bits because position plus fill can exceed 32 bits in a very large
  // ring. With capacity 8, position 6 and size 1, start is 7; a write of 3 then puts 1 byte at the
  // end and 2 at the front.
  const uint32_t start = static_cast<uint32_t>((uint64_t{read_position_} + size_) % capacity_);
  const uint32_t first = std::min(total, capacity_ - start);
  const char* bytes = static_cast<const char*>(data);
  std::memcpy(storage_.get() + start, bytes, first);
  std::memcpy(storage_.get(), bytes + first, total - first);
  size_ += total;
  *count = total;
  NotifyLocked(End::kConsumer, &notification);
  return IoResult::kOk;
}

IoResult PipeBuffer::BeginWrite(void** buffer, uint32_t* available) {
  const std::lock_guard lock(mutex_);
  if (closed_[Index(End::kConsumer)]) return IoResult::kFailedPrecondition;
  if (writing_) return IoResult::kBusy;
  const uint32_t space = capacity_ - size_;
  if (space == 0) return IoResult::kShouldWait;
  const uint32_t start = static_cast<uint32_t>((uint64_t{read_position_} + size_) % capacity_);
  // Only the unbroken run up to the end of the storage is lent. With capacity 8, position 2 and
  // size 4, start is 6, so 2 of the 4 free bytes are offered and the other 2 need another
  // BeginWrite.
  write_reserved_ = std::min(space, capacity_ - start);
  // Blocks further writes until EndWrite. The lent bytes are not yet in size_, so the consumer
  // cannot see them half written.
  writing_ = true;
  *buffer = storage_.get() + start;
  *available = write_reserved_;
  return IoResult::kOk;
}

IoResult PipeBuffer::EndWrite(uint32_t written) {
  Notification notification;
  const std::lock_guard lock(mutex_);
  if (!writing_) return IoResult::kFailedPrecondition;
  writing_ = false;
  // The reservation is cleared whatever the outcome: claiming more than was lent ends the write
  // and publishes nothing.
  if (written > std::exchange(write_reserved_, 0)) return IoResult::kInvalidArgument;
  size_ += written;
  if (written > 0) NotifyLocked(End::kConsumer, &notification);
  return IoResult::kOk;
}

IoResult PipeBuffer::Read(void* data, uint32_t* count) {
  Notification notification;
  const std::lock_guard lock(mutex_);
  if (reading_) return IoResult::kBusy;
  // Looks at the fill before the closed flag, so bytes left behind by a closed producer are still
  // delivered before the end is reported.
  if (size_ == 0) {
    return closed_[Index(End::kProducer)] ? IoResult::kFailedPrecondition : IoResult::kShouldWait;
  }
  const uint32_t total = std::min(*count, size_);
  const uint32_t first = std::min(total, capacity_ - read_position_);
  char* bytes = static_cast<char*>(data);
  std::memcpy(bytes, storage_.get() + read_position_, first);
  std::memcpy(bytes + first, storage_.get(), total - first);
  read_position_ = static_cast<uint32_t>((uint64_t{read_position_} + total) % capacity_);
  size_ -= total;
  *count = total;
  if (total > 0) NotifyLocked(End::kProducer, &notification);
  return IoResult::kOk;
}

IoResult PipeBuffer::BeginRead(const void** buffer, uint32_t* available) {
  const std::lock_guard lock(mutex_);
  if (reading_) return IoResult::kBusy;
  if (size_ == 0) {
    return closed_[Index(End::kProducer)] ? IoResult::kFailedPrecondition : IoResult::kShouldWait;
  }
  read_reserved_ = std::min(size_, capacity_ - read_position_);
  // The lent bytes stay counted in size_ until EndRead, which keeps the producer from overwriting
  // them.
  reading_ = true;
  *buffer = storage_.get() + read_position_;
  *available = read_reserved_;
  return IoResult::kOk;
}

IoResult PipeBuffer::EndRead(uint32_t read) {
  Notification notification;
  const std::lock_guard lock(mutex_);
  if (!reading_) return IoResult::kFailedPrecondition;
  reading_ = false;
  if (read > std::exchange(read_reserved_, 0)) return IoResult::kInvalidArgument;
  // Reading less than was lent is allowed; the rest is lent again next time. With capacity 8 and
  // position 5, reading 3 wraps the position to 0.
  read_position_ = static_cast<uint32_t>((uint64_t{read_position_} + read) % capacity_);
  size_ -= read;
  if (read > 0) NotifyLocked(End::kProducer, &notification);
  return IoResult::kOk;
}

void PipeBuffer::Close(End end) {
  Notification notification;
  const std::lock_guard lock(mutex_);
  closed_[Index(end)] = true;
  // A closed end gives up its own watch, so later changes post nothing to it.
  watches_[Index(end)] = {};
  if (end == End::kProducer) {
    // Bytes lent to a two-phase write that never ended are not part of the stream.
    writing_ = false;
    write_reserved_ = 0;
    NotifyLocked(End::kConsumer, &notification);
  } else {
    reading_ = false;
    read_reserved_ = 0;
    NotifyLocked(End::kProducer, &notification);
  }
}

PipeSignals PipeBuffer::Signals(End end) {
  const std::lock_guard lock(mutex_);
  return SignalsLocked(end);
}

void PipeBuffer::Arm(End end, std::shared_ptr<tasks::TaskPoster> poster,
                     std::weak_ptr<const WatchCallback> callback) {
  Notification notification;
  const std::lock_guard lock(mutex_);
  watches_[Index(end)] = {true, std::move(poster), std::move(callback)};
  NotifyLocked(end, &notification);
}

void PipeBuffer::Disarm(End end) {
  const std::lock_guard lock(mutex_);
  watches_[Index(end)] = {};
}

PipeSignals PipeBuffer::SignalsLocked(End end) const {
  if (end == End::kConsumer) {
    return {size_ > 0, closed_[Index(End::kProducer)]};
  }
  // During its own two-phase write the producer is not ready even with space free, since another
  // write would return kBusy.
  return {size_ < capacity_ && !writing_, closed_[Index(End::kConsumer)]};
}

void PipeBuffer::NotifyLocked(End end, Notification* notification) {
  Watch& watch = watches_[Index(end)];
  if (!watch.armed) return;
  const PipeSignals signals = SignalsLocked(end);
  // The watch stays armed here and is checked again at the next change.
  if (!signals.ready && !signals.peer_closed) return;
  // Disarmed as soon as the notification is taken, so several writes before the callback runs post
  // it only once. The signals it carries are those of this moment and may be outdated by then.
  watch.armed = false;
  notification->Set(watch, signals);
}

void PipeBuffer::Notification::Set(const Watch& watch, PipeSignals signals) {
  poster_ = watch.poster;
  callback_ = watch.callback;
  signals_ = signals;
}

PipeBuffer::Notification::~Notification() {
  if (!poster_) return;
  // The posted task holds the callback weakly, so destroying it here cannot run user code.
  poster_->PostTask(tasks::SourceLocation::Current(),
                    tasks::BindRunOnce(&PipeBuffer::RunWatch, std::move(callback_), signals_));
}

void PipeBuffer::RunWatch(const std::weak_ptr<const WatchCallback>& callback, PipeSignals signals) {
  // The locked pointer keeps the callback alive while it runs, even if it destroys its own
  // watcher.
  if (const std::shared_ptr<const WatchCallback> live = callback.lock()) live->Run(signals);
}

}  // namespace content
