// TraceLog: the process's trace recorder. Categories are looked up by name once and then
// tested through their enabled-flag byte, whose address never changes; events of enabled
// categories are recorded, with copies of their texts, in a bounded in-memory buffer (the
// oldest events make room for new ones) that GetEvents reads back. Enabled-state observers
// are told of every change of the recording state, outside the log's lock.
//
// Any thread may look up categories, add events and update durations. Enable, disable and
// observer removal are expected from one controlling thread: an observer removed on another
// thread while a notification runs may still receive that notification.
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/tasks/tracing/trace_arguments.h"
#include "platform/tasks/tracing/trace_category_filter.h"
#include "platform/tasks/tracing/trace_enabled_observer.h"
#include "platform/tasks/tracing/trace_event.h"

namespace tasks {

class TraceLog {
 public:
  // Set in a category's flag byte while events of the category are recorded.
  static constexpr std::uint8_t kEnabledForRecording = 1;
  static constexpr std::size_t kDefaultCapacity = 10000;

  explicit TraceLog(std::size_t capacity = kDefaultCapacity);
  TraceLog(const TraceLog&) = delete;
  TraceLog& operator=(const TraceLog&) = delete;
  ~TraceLog();

  // The process-wide log, created on first use and never destroyed.
  [[nodiscard]] static TraceLog& GetInstance();

  // The flag byte of a category group; the same address for the same name, for the log's life.
  [[nodiscard]] const std::uint8_t* GetCategoryEnabledFlag(std::string_view name);

  // Records an event when its category is enabled and returns its handle, or 0 when nothing
  // was recorded. Convertible arguments are formatted here; the caller keeps `arguments`.
  std::uint64_t AddTraceEvent(char phase, const std::uint8_t* category_flag, const char* name,
                              const char* scope, std::uint64_t id, std::uint64_t bind_id,
                              const TraceArguments& arguments, unsigned flags);
  std::uint64_t AddTraceEventWithThreadAndTimestamp(char phase, const std::uint8_t* category_flag,
                                                    const char* name, const char* scope,
                                                    std::uint64_t id, std::uint64_t bind_id,
                                                    int thread_id, std::int64_t timestamp_us,
                                                    const TraceArguments& arguments,
                                                    unsigned flags);
  // Sets the duration of a recorded event (now less its timestamp); does nothing when the
  // handle is 0, unknown, already dropped from the buffer, or names another event.
  void UpdateTraceEventDuration(const std::uint8_t* category_flag, const char* name,
                                std::uint64_t handle);

  void SetEnabled(const TraceCategoryFilter& filter);
  void SetDisabled();
  [[nodiscard]] bool IsEnabled();

  void AddEnabledStateObserver(TraceEnabledObserver* observer);
  void RemoveEnabledStateObserver(TraceEnabledObserver* observer);
  [[nodiscard]] bool HasEnabledStateObserver(TraceEnabledObserver* observer);

  [[nodiscard]] std::vector<TraceEvent> GetEvents();
  void ClearEvents();

  // Microseconds of the monotonic clock that timestamps events.
  [[nodiscard]] static std::int64_t NowMicros();
  [[nodiscard]] static int CurrentThreadId();

 private:
  struct Category {
    explicit Category(std::string name) : name(std::move(name)) {}
    const std::string name;
    std::uint8_t flag = 0;  // Written under mutex_ through atomic_ref; read without the lock.
  };

  // Sets every category's flag from the state; mutex_ held.
  void UpdateCategoryFlags();
  void NotifyObservers(bool enabled);

  const std::uint64_t id_;  // Unique among the logs of the process.
  const std::size_t capacity_;
  std::mutex mutex_;
  // Guarded by mutex_. A deque, so that categories (and their flags) never move.
  std::deque<Category> categories_;
  std::unordered_map<std::string_view, Category*> categories_by_name_;  // Guarded by mutex_.
  std::unordered_map<const std::uint8_t*, const Category*> categories_by_flag_;  // Likewise.
  bool enabled_ = false;                          // Guarded by mutex_.
  TraceCategoryFilter filter_;                    // Guarded by mutex_.
  std::vector<TraceEnabledObserver*> observers_;  // Guarded by mutex_.
  std::deque<TraceEvent> events_;                 // Guarded by mutex_.
  std::uint64_t next_handle_ = 1;                 // Guarded by mutex_.
};

}  // namespace tasks
