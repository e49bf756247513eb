// PipeBuffer: the bounded byte ring shared by the producer and consumer ends of one data pipe.
// Bytes come out in the order they went in. Both ends may work from different threads at the
// same time, each with plain copies or two-phase access to the ring itself; the lock guards
// the counters only, since a two-phase region is touched by its own end alone. Each end may
// have one armed watcher, which is posted its notification once the end becomes ready or its
// peer closes. Shared (std::shared_ptr) by the two end handles.
#pragma once

#include <cstdint>
#include <memory>
#include <mutex>

#include "platform/content/pipes/io_result.h"
#include "platform/content/pipes/pipe_signals.h"
#include "platform/tasks/callbacks/repeatable_callback.h"
#include "platform/tasks/loop/task_poster.h"

namespace content {

class PipeBuffer {
 public:
  enum class End { kProducer = 0, kConsumer = 1 };
  enum class WriteMode { kPlain, kAllOrNothing };
  // The watcher's callback, kept alive by its watcher; the pipe holds it weakly.
  using WatchCallback = tasks::RepeatableCallback<void(PipeSignals)>;

  // `storage` holds `capacity` bytes.
  PipeBuffer(std::unique_ptr<char[]> storage, uint32_t capacity);
  PipeBuffer(const PipeBuffer&) = delete;
  PipeBuffer& operator=(const PipeBuffer&) = delete;
  ~PipeBuffer();

  // Producer end. A plain write copies as much as fits (kShouldWait when nothing does).
  [[nodiscard]] IoResult Write(const void* data, uint32_t* count, WriteMode mode);
  [[nodiscard]] IoResult BeginWrite(void** buffer, uint32_t* available);
  [[nodiscard]] IoResult EndWrite(uint32_t written);

  // Consumer end. kShouldWait while empty, kFailedPrecondition once empty for good.
  [[nodiscard]] IoResult Read(void* data, uint32_t* count);
  [[nodiscard]] IoResult BeginRead(const void** buffer, uint32_t* available);
  [[nodiscard]] IoResult EndRead(uint32_t read);

  void Close(End end);
  [[nodiscard]] PipeSignals Signals(End end);
  [[nodiscard]] uint32_t capacity() const { return capacity_; }

  // Arms the end's watcher: its callback is posted to `poster` once the end is ready or its
  // peer closed, at once if that holds already. One notification per arming.
  void Arm(End end, std::shared_ptr<tasks::TaskPoster> poster,
           std::weak_ptr<const WatchCallback> callback);
  void Disarm(End end);

 private:
  struct Watch {
    bool armed = false;
    std::shared_ptr<tasks::TaskPoster> poster;
    std::weak_ptr<const WatchCallback> callback;
  };
  // A watcher's notification taken under the lock and posted when this goes out of scope.
  // Declared before the lock guard, it posts after the lock is released, so that the woken
  // end does not at once block on the lock that the waking end still holds.
  class Notification {
   public:
    Notification() = default;
    Notification(const Notification&) = delete;
    Notification& operator=(const Notification&) = delete;
    ~Notification();

    void Set(const Watch& watch, PipeSignals signals);

   private:
    std::shared_ptr<tasks::TaskPoster> poster_;
    std::weak_ptr<const WatchCallback> callback_;
    PipeSignals signals_;
  };

  static constexpr int Index(End end) { return static_cast<int>(end); }
  // mutex_ held.
  [[nodiscard]] PipeSignals SignalsLocked(End end) const;
  void NotifyLocked(End end, Notification* notification);
  static void RunWatch(const std::weak_ptr<const WatchCallback>& callback, PipeSignals signals);

  const std::unique_ptr<char[]> storage_;
  const uint32_t capacity_;

  std::mutex mutex_;
  // Guarded by mutex_: the readable bytes start at read_position_ and wrap around.
  uint32_t read_position_ = 0;
  uint32_t size_ = 0;
  uint32_t write_reserved_ = 0;      // Guarded by mutex_: bytes lent by BeginWrite, 0 when none.
  uint32_t read_reserved_ = 0;       // Guarded by mutex_: bytes lent by BeginRead, 0 when none.
  bool writing_ = false;             // Guarded by mutex_.
  bool reading_ = false;             // Guarded by mutex_.
  bool closed_[2] = {false, false};  // Guarded by mutex_.
  Watch watches_[2];                 // Guarded by mutex_.
};

}  // namespace content
