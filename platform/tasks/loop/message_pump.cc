#include "platform/tasks/loop/message_pump.h"

#include <fcntl.h>
#include <sys/epoll.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <climits>
#include <utility>
#include <vector>

#include "platform/tasks/logging/check.h"

namespace tasks {
namespace {

// Watches count from 1, after the wake-up descriptor's id.
constexpr std::uint64_t kWakeUpId = WaitDelegate::kWakeUpId;
constexpr int kEventsPerWait = 32;

std::uint32_t EpollEvents(DescriptorReadiness readiness) {
  std::uint32_t events = 0;
  if (HasAny(readiness, DescriptorReadiness::kReadable)) events |= EPOLLIN;
  if (HasAny(readiness, DescriptorReadiness::kWritable)) events |= EPOLLOUT;
  return events;
}

// An error or hang-up wakes both directions: the next read or write reports it.
DescriptorReadiness ReadinessOf(std::uint32_t events) {
  DescriptorReadiness readiness = DescriptorReadiness::kNone;
  if ((events & (EPOLLIN | EPOLLRDHUP | EPOLLHUP | EPOLLERR)) != 0) {
    readiness = readiness | DescriptorReadiness::kReadable;
  }
  if ((events & (EPOLLOUT | EPOLLHUP | EPOLLERR)) != 0) {
    readiness = readiness | DescriptorReadiness::kWritable;
  }
  return readiness;
}

int TimeoutMilliseconds(TaskClock::time_point until) {
  if (until == TaskClock::time_point::max()) return -1;
  const TaskClock::time_point now = TaskClock::now();
  if (until <= now) return 0;
  // Rounded up, so that the wait never ends just before what it waits for.
  const auto wait = std::chrono::ceil<std::chrono::milliseconds>(until - now).count();
  return wait > INT_MAX ? INT_MAX : static_cast<int>(wait);
}

}  // namespace

MessagePump::MessagePump(int wake_descriptor)
    : wake_descriptor_(wake_descriptor), epoll_descriptor_(epoll_create1(EPOLL_CLOEXEC)) {
  TASKS_CHECK(epoll_descriptor_ >= 0);
  epoll_event event{};
  event.events = EPOLLIN;
  event.data.u64 = kWakeUpId;
  TASKS_CHECK(epoll_ctl(epoll_descriptor_, EPOLL_CTL_ADD, wake_descriptor_, &event) == 0);
}

MessagePump::~MessagePump() { close(epoll_descriptor_); }

std::uint64_t MessagePump::AddWatch(const SourceLocation& from, int descriptor,
                                    DescriptorReadiness readiness,
                                    DescriptorWatch::Callback callback) {
  TASKS_CHECK(callback);
  if (descriptor < 0) return 0;
  if (const auto older = watch_of_descriptor_.find(descriptor);
      older != watch_of_descriptor_.end()) {
    // Its registration, if the kernel kept one, belongs to the same number: drop it so that
    // the new watch starts clean.
    Watch& stale = watches_.at(older->second);
    Unregister(older->second, stale);
    stale.stale = true;
    watch_of_descriptor_.erase(older);
  }
  const std::uint64_t id = next_id_++;
  Watch watch{from, descriptor, readiness, std::move(callback), {}, std::nullopt, false, false};
  // A paused watch is registered when it first waits for something: test the descriptor now.
  if (readiness == DescriptorReadiness::kNone ? fcntl(descriptor, F_GETFD) == -1
                                              : !Register(id, watch)) {
    return 0;
  }
  watch_of_descriptor_.emplace(descriptor, id);
  watches_.emplace(id, std::move(watch));
  return id;
}

void MessagePump::RemoveWatch(std::uint64_t id) {
  const auto found = watches_.find(id);
  if (found == watches_.end()) return;
  Watch& watch = found->second;
  if (!watch.stale) {
    Unregister(id, watch);
    watch_of_descriptor_.erase(watch.descriptor);
  }
  std::erase_if(ready_, [id](const auto& entry) { return entry.first == id; });
  // The callback may be the one running now: it is kept alive by the loop's own copy.
  watches_.erase(found);
}

bool MessagePump::IsWatchActive(std::uint64_t id) const {
  const auto found = watches_.find(id);
  return found != watches_.end() && !found->second.stale;
}

bool MessagePump::SetReadiness(std::uint64_t id, DescriptorReadiness readiness) {
  const auto found = watches_.find(id);
  if (found == watches_.end() || found->second.stale) return false;
  found->second.readiness = readiness;
  if (Register(id, found->second)) return true;
  RemoveWatch(id);
  return false;
}

void MessagePump::SetDeadline(std::uint64_t id, std::optional<TaskClock::time_point> deadline) {
  const auto found = watches_.find(id);
  if (found == watches_.end() || found->second.stale || found->second.deadline == deadline) return;
  found->second.deadline = deadline;
  // A run for the old deadline that is still queued no longer applies.
  std::erase_if(ready_, [id](const auto& entry) {
    return entry.first == id && entry.second == DescriptorReadiness::kNone;
  });
}

void MessagePump::SetBeforeWait(std::uint64_t id, RepeatableClosure hook) {
  const auto found = watches_.find(id);
  if (found == watches_.end() || found->second.stale) return;
  found->second.before_wait = std::move(hook);
}

void MessagePump::RunBeforeWaitHooks() {
  // A snapshot: hooks may add and stop watches, their own included, and run nested loops.
  std::vector<std::uint64_t> visit;
  for (const auto& [id, watch] : watches_) {
    if (watch.before_wait && !watch.stale) visit.push_back(id);
  }
  for (const std::uint64_t id : visit) {
    const auto found = watches_.find(id);
    if (found == watches_.end() || found->second.stale || !found->second.before_wait) continue;
    const RepeatableClosure hook = found->second.before_wait;
    hook.Run();
  }
}

TaskClock::time_point MessagePump::EarliestDeadline() const {
  TaskClock::time_point earliest = TaskClock::time_point::max();
  for (const auto& [id, watch] : watches_) {
    if (watch.deadline && !watch.stale) earliest = std::min(earliest, *watch.deadline);
  }
  return earliest;
}

void MessagePump::Wait(TaskClock::time_point until) {
  epoll_event events[kEventsPerWait];
  const int count =
      epoll_wait(epoll_descriptor_, events, kEventsPerWait, TimeoutMilliseconds(until));
  // An interrupted wait ends like an early one; the loop comes back.
  for (int i = 0; i < count; ++i) {
    // epoll_event is packed: copy its fields out before use.
    const std::uint64_t id = events[i].data.u64;
    const std::uint32_t flags = events[i].events;
    if (id == kWakeUpId) {
      ClearWakeUp();
      continue;
    }
    ready_.emplace_back(id, ReadinessOf(flags));
  }
  CollectDueDeadlines();
}

void MessagePump::CollectDueDeadlines() {
  bool any_deadline = false;
  for (const auto& [id, watch] : watches_) any_deadline = any_deadline || watch.deadline;
  if (!any_deadline) return;
  const TaskClock::time_point now = TaskClock::now();
  for (auto& [id, watch] : watches_) {
    if (!watch.deadline || *watch.deadline > now || watch.stale) continue;
    watch.deadline.reset();
    // A watch that runs for its descriptor has had its turn.
    const bool queued = std::any_of(ready_.begin(), ready_.end(),
                                    [id = id](const auto& entry) { return entry.first == id; });
    if (!queued) ready_.emplace_back(id, DescriptorReadiness::kNone);
  }
}

std::optional<MessagePump::ReadyWatch> MessagePump::TakeReadyWatch() {
  while (!ready_.empty()) {
    const auto [id, readiness] = ready_.front();
    ready_.pop_front();
    const auto found = watches_.find(id);
    // Events of a stopped or stale watch, or of one that no longer waits for them.
    if (found == watches_.end() || found->second.stale) continue;
    const Watch& watch = found->second;
    const DescriptorReadiness wanted = readiness & watch.readiness;
    if (readiness != DescriptorReadiness::kNone && wanted == DescriptorReadiness::kNone) continue;
    return ReadyWatch{watch.from, watch.callback, wanted};
  }
  return std::nullopt;
}

std::optional<MessagePump::ReadyWatch> MessagePump::ReadyWatchOf(
    std::uint64_t id, DescriptorReadiness readiness) const {
  const auto found = watches_.find(id);
  if (found == watches_.end() || found->second.stale) return std::nullopt;
  const Watch& watch = found->second;
  const DescriptorReadiness wanted = readiness & watch.readiness;
  if (wanted == DescriptorReadiness::kNone) return std::nullopt;
  return ReadyWatch{watch.from, watch.callback, wanted};
}

void MessagePump::ClearWakeUp() {
  std::uint64_t posts;
  [[maybe_unused]] const ssize_t drained = read(wake_descriptor_, &posts, sizeof posts);
}

void MessagePump::SetDescriptorDelegate(WaitDelegate* delegate) {
  if (delegate == descriptor_delegate_) return;
  if (WaitDelegate* const old = std::exchange(descriptor_delegate_, nullptr)) {
    for (const auto& [id, watch] : watches_) {
      if (watch.registered) old->WatchedDescriptorChanged(id, -1, DescriptorReadiness::kNone);
    }
    old->WatchedDescriptorChanged(kWakeUpId, -1, DescriptorReadiness::kNone);
  }
  descriptor_delegate_ = delegate;
  if (delegate == nullptr) return;
  delegate->WatchedDescriptorChanged(kWakeUpId, wake_descriptor_, DescriptorReadiness::kReadable);
  for (const auto& [id, watch] : watches_) {
    if (watch.registered) delegate->WatchedDescriptorChanged(id, watch.descriptor, watch.readiness);
  }
}

bool MessagePump::Register(std::uint64_t id, Watch& watch) {
  const std::uint32_t wanted = EpollEvents(watch.readiness);
  if (wanted == 0) {
    Unregister(id, watch);
    return true;
  }
  epoll_event event{};
  event.events = wanted;
  event.data.u64 = id;
  const int operation = watch.registered ? EPOLL_CTL_MOD : EPOLL_CTL_ADD;
  watch.registered = epoll_ctl(epoll_descriptor_, operation, watch.descriptor, &event) == 0;
  if (descriptor_delegate_ != nullptr) {
    descriptor_delegate_->WatchedDescriptorChanged(
        id, watch.descriptor, watch.registered ? watch.readiness : DescriptorReadiness::kNone);
  }
  return watch.registered;
}

void MessagePump::Unregister(std::uint64_t id, Watch& watch) {
  if (!watch.registered) return;
  // First the delegate: it must let go of the descriptor before its owner may close it.
  if (descriptor_delegate_ != nullptr) {
    descriptor_delegate_->WatchedDescriptorChanged(id, watch.descriptor,
                                                   DescriptorReadiness::kNone);
  }
  // Fails harmlessly when the descriptor was closed: the kernel dropped it from the set.
  epoll_ctl(epoll_descriptor_, EPOLL_CTL_DEL, watch.descriptor, nullptr);
  watch.registered = false;
}

}  // namespace tasks
