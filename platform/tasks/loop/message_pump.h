// MessagePump: the wait of one MessageLoop. One epoll set covers the loop's wake-up descriptor
// and every descriptor watched on the loop, so the loop thread blocks in a single system call
// until a post, the earliest due time or a ready descriptor ends the wait. Watches are kept by
// id; DescriptorWatch handles refer to them through a weak reference. A wait delegate that
// covers the same descriptors in a set of its own learns of every change to them at once.
// Owned by its loop, which calls it on its own thread only.
#pragma once

#include <cstdint>
#include <deque>
#include <optional>
#include <unordered_map>

#include "platform/tasks/callbacks/repeatable_callback.h"
#include "platform/tasks/logging/source_location.h"
#include "platform/tasks/loop/descriptor_readiness.h"
#include "platform/tasks/loop/descriptor_watch.h"
#include "platform/tasks/loop/pending_task.h"
#include "platform/tasks/loop/wait_delegate.h"

namespace tasks {

class MessagePump {
 public:
  // A watch whose callback is due, as handed to the loop that runs it.
  struct ReadyWatch {
    SourceLocation from;
    DescriptorWatch::Callback callback;
    DescriptorReadiness readiness = DescriptorReadiness::kNone;
  };

  // `wake_descriptor`: an eventfd that stays open for the pump's lifetime; the pump reads it
  // whenever a wait finds it signalled.
  explicit MessagePump(int wake_descriptor);
  MessagePump(const MessagePump&) = delete;
  MessagePump& operator=(const MessagePump&) = delete;
  ~MessagePump();

  // The id of the new watch, or 0 when the descriptor cannot be watched (not open, or of a
  // kind epoll refuses, such as a regular file). An older watch of the same descriptor number
  // becomes stale: its descriptor must have been closed, since one descriptor has one watch.
  [[nodiscard]] std::uint64_t AddWatch(const SourceLocation& from, int descriptor,
                                       DescriptorReadiness readiness,
                                       DescriptorWatch::Callback callback);
  void RemoveWatch(std::uint64_t id);
  [[nodiscard]] bool IsWatchActive(std::uint64_t id) const;
  [[nodiscard]] bool SetReadiness(std::uint64_t id, DescriptorReadiness readiness);
  void SetDeadline(std::uint64_t id, std::optional<TaskClock::time_point> deadline);
  void SetBeforeWait(std::uint64_t id, RepeatableClosure hook);

  [[nodiscard]] bool HasWatches() const { return !watches_.empty(); }
  void RunBeforeWaitHooks();
  // TaskClock::time_point::max() when no watch has a deadline.
  [[nodiscard]] TaskClock::time_point EarliestDeadline() const;
  // Blocks until `until` (max: without limit), a watched descriptor is ready or the wake-up
  // descriptor is signalled; an `until` that has passed only polls. Then queues the watches
  // that are ready or past their deadline.
  void Wait(TaskClock::time_point until);
  // Queues the watches whose deadline has passed, as a Wait does after its system call.
  void CollectDueDeadlines();
  [[nodiscard]] int descriptor() const { return epoll_descriptor_; }
  // The next queued watch that is still active, each at most once per wait.
  [[nodiscard]] std::optional<ReadyWatch> TakeReadyWatch();
  // Watch `id` when a wait of the delegate found its descriptor ready for `readiness`: null
  // when the watch is gone, stale or no longer waits for any of it.
  [[nodiscard]] std::optional<ReadyWatch> ReadyWatchOf(std::uint64_t id,
                                                       DescriptorReadiness readiness) const;
  // Reads the wake-up descriptor, signalled or not.
  void ClearWakeUp();
  // Tells `delegate` (null: none) of the wake-up descriptor and of every watch in the epoll
  // set, and of every change to them from now on; a delegate replaced is told that they end.
  void SetDescriptorDelegate(WaitDelegate* delegate);

 private:
  struct Watch {
    SourceLocation from;
    int descriptor = -1;
    DescriptorReadiness readiness = DescriptorReadiness::kNone;
    DescriptorWatch::Callback callback;
    RepeatableClosure before_wait;
    std::optional<TaskClock::time_point> deadline;
    // In the epoll set (it waits for something and its descriptor was accepted).
    bool registered = false;
    // Its descriptor number was taken over by a newer watch: it never runs again.
    bool stale = false;
  };

  // Brings the epoll registration of `watch` in line with its readiness; false when the
  // descriptor is gone.
  [[nodiscard]] bool Register(std::uint64_t id, Watch& watch);
  void Unregister(std::uint64_t id, Watch& watch);

  const int wake_descriptor_;
  const int epoll_descriptor_;
  std::uint64_t next_id_ = 1;
  std::unordered_map<std::uint64_t, Watch> watches_;
  // The active watch of each descriptor number.
  std::unordered_map<int, std::uint64_t> watch_of_descriptor_;
  // Filled by Wait, emptied by TakeReadyWatch.
  std::deque<std::pair<std::uint64_t, DescriptorReadiness>> ready_;
  WaitDelegate* descriptor_delegate_ = nullptr;
};

}  // namespace tasks
