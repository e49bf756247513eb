#include "platform/tasks/tracing/trace_log.h"

#include <sys/syscall.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <chrono>
#include <cstring>
#include <utility>

#include "platform/tasks/memory/lazy_object.h"

namespace tasks {
namespace {

LazyObject<TraceLog> process_trace_log;

// Tells logs apart in the threads' caches of recent lookups, even one made where another was.
std::atomic<std::uint64_t> next_log_id{1};

// A thread's last few category lookups. The runtime asks for the same names on every
// asynchronous request, and a category's flag never moves for its log's life.
struct RecentCategory {
  std::uint64_t log_id = 0;
  std::string_view name;  // The category's own copy.
  const std::uint8_t* flag = nullptr;
};
constexpr std::size_t kRecentCategories = 4;
thread_local std::array<RecentCategory, kRecentCategories> recent_categories;
thread_local std::size_t next_recent_category = 0;

std::uint8_t LoadFlag(const std::uint8_t* flag) {
  return std::atomic_ref<std::uint8_t>(*const_cast<std::uint8_t*>(flag))
      .load(std::memory_order_relaxed);
}

std::string TextOf(const TraceArguments& arguments, std::size_t index) {
  switch (arguments.type(index)) {
    case TraceValueType::kString:
    case TraceValueType::kCopyString: {
      const auto* text = reinterpret_cast<const char*>(arguments.value(index));
      return text != nullptr ? text : "";
    }
    case TraceValueType::kConvertible: {
      std::string text;
      if (const TraceValueConvertible* value = arguments.convertible(index)) {
        value->AppendAsTraceFormat(&text);
      }
      return text;
    }
    default:
      return {};
  }
}

}  // namespace

TraceLog::TraceLog(std::size_t capacity)
    : id_(next_log_id.fetch_add(1, std::memory_order_relaxed)),
      capacity_(std::max<std::size_t>(1, capacity)) {}

TraceLog::~TraceLog() = default;

TraceLog& TraceLog::GetInstance() { return process_trace_log.Get(); }

const std::uint8_t* TraceLog::GetCategoryEnabledFlag(std::string_view name) {
  for (const RecentCategory& recent : recent_categories) {
    if (recent.log_id == id_ && recent.name == name) return recent.flag;
  }
  const Category* category = nullptr;
  {
    std::lock_guard lock(mutex_);
    if (const auto found = categories_by_name_.find(name); found != categories_by_name_.end()) {
      category = found->second;
    } else {
      Category& added = categories_.emplace_back(std::string(name));
      categories_by_name_.emplace(added.name, &added);
      categories_by_flag_.emplace(&added.flag, &added);
      if (enabled_ && filter_.IsCategoryGroupEnabled(added.name)) {
        std::atomic_ref<std::uint8_t>(added.flag)
            .store(kEnabledForRecording, std::memory_order_relaxed);
      }
      category = &added;
    }
  }
  recent_categories[next_recent_category++ % kRecentCategories] = {id_, category->name,
                                                                   &category->flag};
  return &category->flag;
}

std::uint64_t TraceLog::AddTraceEvent(char phase, const std::uint8_t* category_flag,
                                      const char* name, const char* scope, std::uint64_t id,
                                      std::uint64_t bind_id, const TraceArguments& arguments,
                                      unsigned flags) {
  return AddTraceEventWithThreadAndTimestamp(phase, category_flag, name, scope, id, bind_id,
                                             CurrentThreadId(), NowMicros(), arguments, flags);
}

std::uint64_t TraceLog::AddTraceEventWithThreadAndTimestamp(
    char phase, const std::uint8_t* category_flag, const char* name, const char* scope,
    std::uint64_t id, std::uint64_t bind_id, int thread_id, std::int64_t timestamp_us,
    const TraceArguments& arguments, unsigned flags) {
  if (category_flag == nullptr || (LoadFlag(category_flag) & kEnabledForRecording) == 0) return 0;

  // Formatting runs foreign code (convertible values), so it happens outside the lock.
  TraceEvent event;
  event.phase = phase;
  event.name = name != nullptr ? name : "";
  event.scope = scope != nullptr ? scope : "";
  event.id = id;
  event.bind_id = bind_id;
  event.thread_id = thread_id;
  event.timestamp_us = timestamp_us;
  event.flags = flags;
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    event.arguments.push_back({arguments.name(i) != nullptr ? arguments.name(i) : "",
                               arguments.type(i), arguments.value(i), TextOf(arguments, i)});
  }

  std::lock_guard lock(mutex_);
  const auto category = categories_by_flag_.find(category_flag);
  if (!enabled_ || category == categories_by_flag_.end()) return 0;
  event.category = category->second->name;
  event.handle = next_handle_++;
  events_.push_back(std::move(event));
  if (events_.size() > capacity_) events_.pop_front();
  return events_.back().handle;
}

void TraceLog::UpdateTraceEventDuration(const std::uint8_t* category_flag, const char* name,
                                        std::uint64_t handle) {
  const std::int64_t now = NowMicros();
  std::lock_guard lock(mutex_);
  if (handle == 0 || events_.empty() || handle < events_.front().handle) return;
  const std::uint64_t index = handle - events_.front().handle;
  if (index >= events_.size()) return;
  TraceEvent& event = events_[index];
  const auto category = categories_by_flag_.find(category_flag);
  if (category == categories_by_flag_.end() || category->second->name != event.category ||
      name == nullptr || event.name != name) {
    return;
  }
  event.duration_us = now - event.timestamp_us;
}

void TraceLog::UpdateCategoryFlags() {
  for (Category& category : categories_) {
    const bool on = enabled_ && filter_.IsCategoryGroupEnabled(category.name);
    std::atomic_ref<std::uint8_t>(category.flag)
        .store(on ? kEnabledForRecording : 0, std::memory_order_relaxed);
  }
}

void TraceLog::SetEnabled(const TraceCategoryFilter& filter) {
  bool was_enabled = false;
  {
    std::lock_guard lock(mutex_);
    was_enabled = std::exchange(enabled_, true);
    filter_ = filter;
    UpdateCategoryFlags();
  }
  if (!was_enabled) NotifyObservers(true);
}

void TraceLog::SetDisabled() {
  bool was_enabled = false;
  {
    std::lock_guard lock(mutex_);
    was_enabled = std::exchange(enabled_, false);
    UpdateCategoryFlags();
  }
  if (was_enabled) NotifyObservers(false);
}

bool TraceLog::IsEnabled() {
  std::lock_guard lock(mutex_);
  return enabled_;
}

void TraceLog::NotifyObservers(bool enabled) {
  std::vector<TraceEnabledObserver*> observers;
  {
    std::lock_guard lock(mutex_);
    observers = observers_;
  }
  for (TraceEnabledObserver* observer : observers) {
    // An observer removed by an earlier one in this walk is not told any more.
    if (!HasEnabledStateObserver(observer)) continue;
    if (enabled) {
      observer->OnTraceLogEnabled();
    } else {
      observer->OnTraceLogDisabled();
    }
  }
}

void TraceLog::AddEnabledStateObserver(TraceEnabledObserver* observer) {
  std::lock_guard lock(mutex_);
  if (std::find(observers_.begin(), observers_.end(), observer) == observers_.end()) {
    observers_.push_back(observer);
  }
}

void TraceLog::RemoveEnabledStateObserver(TraceEnabledObserver* observer) {
  std::lock_guard lock(mutex_);
  std::erase(observers_, observer);
}

bool TraceLog::HasEnabledStateObserver(TraceEnabledObserver* observer) {
  std::lock_guard lock(mutex_);
  return std::find(observers_.begin(), observers_.end(), observer) != observers_.end();
}

std::vector<TraceEvent> TraceLog::GetEvents() {
  std::lock_guard lock(mutex_);
  return {events_.begin(), events_.end()};
}

void TraceLog::ClearEvents() {
  std::lock_guard lock(mutex_);
  events_.clear();
}

std::int64_t TraceLog::NowMicros() {
  return std::chrono::duration_cast<std::chrono::microseconds>(
             std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

int TraceLog::CurrentThreadId() { return static_cast<int>(syscall(SYS_gettid)); }

}  // namespace tasks
