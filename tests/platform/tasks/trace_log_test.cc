/*
 * Checks the trace log from category filter to stored event. A caller asks the log once for a
 * category's flag pointer; the log rewrites that byte whenever recording is switched or filtered,
 * and adding an event under a zero flag returns handle 0 and stores nothing. Recorded events get
 * nonzero handles, through which a duration can be filled in later while the event is still in the
 * buffer. Observers hear of state changes and may call back into the log while being told.
 */
#include "platform/tasks/tracing/trace_log.h"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "platform/tasks/tracing/trace_arguments.h"
#include "platform/tasks/tracing/trace_category_filter.h"
#include "platform/tasks/tracing/trace_enabled_observer.h"
#include "platform/tasks/tracing/trace_event.h"

namespace tasks {
namespace {

TEST(TraceCategoryFilterTest, DecidesWhichCategoryGroupsAreRecorded) {
  struct Case {
    const char* filter;
    const char* group;
    bool enabled;
  };
  // A group passes when one of its comma-separated names does: "-node" still lets "node,v8"
  // through because of v8. A filter that is empty or only excludes lets other names pass, while
  // one with plain names admits just those. Names starting with "disabled-by-default-" need a
  // pattern that spells out that prefix; "*" is not enough.
  const Case cases[] = {
      {"", "v8", true},
      {"*", "v8", true},
      {"v8", "v8", true},
      {"v8", "node", false},
      {"v8*", "v8.compile", true},
      {"-v8", "v8", false},
      {"-v8", "node", true},
      {"node, v8 ,-v8.gc", "v8.gc", false},
      {"node", "v8,node", true},
      {"-node", "node,v8", true},
      {"", "disabled-by-default-v8.cpu", false},
      {"*", "disabled-by-default-v8.cpu", false},
      {"disabled-by-default-v8.*", "disabled-by-default-v8.cpu", true},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(TraceCategoryFilter(c.filter).IsCategoryGroupEnabled(c.group), c.enabled)
        << "filter \"" << c.filter << "\", group \"" << c.group << "\"";
  }
}

TEST(TraceLogTest, CategoryFlagsAreStableAndFollowTheFilter) {
  TraceLog log;
  // Fetched before recording starts, to show that pointers obtained early see later changes.
  const std::uint8_t* v8 = log.GetCategoryEnabledFlag("v8");
  const std::uint8_t* node = log.GetCategoryEnabledFlag("node");
  EXPECT_EQ(log.GetCategoryEnabledFlag("v8"), v8);
  EXPECT_NE(v8, node);
  EXPECT_EQ(*v8, 0);

  log.SetEnabled(TraceCategoryFilter("v8"));
  EXPECT_EQ(*v8, TraceLog::kEnabledForRecording);
  EXPECT_EQ(*node, 0);
  // A group first asked for while recording gets its flag at once, here through its v8 part.
  EXPECT_EQ(*log.GetCategoryEnabledFlag("v8,later"), TraceLog::kEnabledForRecording);
  for (int i = 0; i < 100; ++i) static_cast<void>(log.GetCategoryEnabledFlag(std::to_string(i)));
  EXPECT_EQ(log.GetCategoryEnabledFlag("v8"), v8);  // Many new categories move nothing.

  log.SetDisabled();
  EXPECT_EQ(*v8, 0);
  EXPECT_EQ(&TraceLog::GetInstance(), &TraceLog::GetInstance());
}

// Reports its own destruction through a bool, which must outlive it, so that the test can tell who
// owns the value and for how long.
class FormattedValue final : public TraceValueConvertible {
 public:
  explicit FormattedValue(bool* destroyed) : destroyed_(destroyed) {}
  ~FormattedValue() override { *destroyed_ = true; }
  void AppendAsTraceFormat(std::string* out) const override { out->append("{\"k\":1}"); }

 private:
  bool* destroyed_;
};

TEST(TraceLogTest, RecordsEventsOfEnabledCategoriesWithCopiedArguments) {
  TraceLog log;
  const std::uint8_t* on = log.GetCategoryEnabledFlag("on");
  const std::uint8_t* off = log.GetCategoryEnabledFlag("off");
  TraceArguments none;
  // The flag is still 0 here, so nothing is stored although the category matches the filter set
  // below.
  EXPECT_EQ(log.AddTraceEvent('B', on, "before", "", 0, 0, none, 0), 0u);

  log.SetEnabled(TraceCategoryFilter("on"));
  bool destroyed = false;
  std::string copied = "copied text";
  {
    TraceArguments arguments;
    EXPECT_TRUE(arguments.Add("count", TraceValueType::kInt, 7));
    EXPECT_TRUE(arguments.AddConvertible("data", std::make_unique<FormattedValue>(&destroyed)));
    // Two arguments are the limit; a third is refused and leaves the first two as they were.
    EXPECT_FALSE(arguments.Add("third", TraceValueType::kCopyString,
                               reinterpret_cast<std::uintptr_t>(copied.c_str())));
    EXPECT_EQ(arguments.size(), kMaxTraceArguments);
    EXPECT_NE(log.AddTraceEvent('X', on, "work", "scope", 5, 6, arguments, 3), 0u);
    EXPECT_FALSE(destroyed);  // The caller's record still owns it.
  }
  // The object is gone before the events are read, so its text checked below must have been
  // produced earlier.
  EXPECT_TRUE(destroyed);

  TraceArguments text;
  // Objects go in through AddConvertible, which takes ownership; plain Add refuses their type.
  EXPECT_FALSE(text.Add("bad", TraceValueType::kConvertible, 0));
  EXPECT_TRUE(
      text.Add("s", TraceValueType::kCopyString, reinterpret_cast<std::uintptr_t>(copied.c_str())));
  EXPECT_EQ(log.AddTraceEvent('I', off, "skipped", "", 0, 0, none, 0), 0u);
  EXPECT_NE(log.AddTraceEventWithThreadAndTimestamp('I', on, "text", "", 0, 0, 77, 1234, text, 0),
            0u);
  // Overwrites the caller's string after recording; the event must still say "copied text".
  copied = "changed";

  const std::vector<TraceEvent> events = log.GetEvents();
  // Only "work" and "text" remain: "before" came too early and "skipped" has a category that is
  // off. An ASSERT, since the lines below index both entries.
  ASSERT_EQ(events.size(), 2u);
  EXPECT_EQ(events[0].phase, 'X');
  EXPECT_EQ(events[0].category, "on");
  EXPECT_EQ(events[0].name, "work");
  EXPECT_EQ(events[0].scope, "scope");
  EXPECT_EQ(events[0].id, 5u);
  EXPECT_EQ(events[0].bind_id, 6u);
  EXPECT_EQ(events[0].flags, 3u);
  // Without an explicit thread the event gets the calling one; the other call passed 77 and 1234
  // itself.
  EXPECT_EQ(events[0].thread_id, TraceLog::CurrentThreadId());
  ASSERT_EQ(events[0].arguments.size(), 2u);
  EXPECT_EQ(events[0].arguments[0].value, 7u);
  EXPECT_EQ(events[0].arguments[1].text, "{\"k\":1}");
  EXPECT_EQ(events[1].thread_id, 77);
  EXPECT_EQ(events[1].timestamp_us, 1234);
  EXPECT_EQ(events[1].arguments[0].text, "copied text");
}

TEST(TraceLogTest, DurationsUpdateByHandleWhileTheEventIsInTheBoundedBuffer) {
  // Room for three events.
  TraceLog log(3);
  log.SetEnabled(TraceCategoryFilter());
  const std::uint8_t* category = log.GetCategoryEnabledFlag("c");
  TraceArguments none;
  const std::uint64_t first = log.AddTraceEvent('X', category, "first", "", 0, 0, none, 0);
  const std::uint64_t second = log.AddTraceEvent('X', category, "second", "", 0, 0, none, 0);
  std::this_thread::sleep_for(std::chrono::milliseconds(2));
  // Only this call takes effect. The next has a name that does not match its handle, and the last
  // has handle 0, which stands for no event.
  log.UpdateTraceEventDuration(category, "second", second);
  log.UpdateTraceEventDuration(category, "other name", first);
  log.UpdateTraceEventDuration(category, "second", 0);
  std::vector<TraceEvent> events = log.GetEvents();
  EXPECT_EQ(events[0].duration_us, TraceEvent::kNoDuration);
  // The 2 ms sleep lies between adding and updating, hence at least 2000 microseconds.
  EXPECT_GE(events[1].duration_us, 2000);

  // 2 + 3 = 5 events for three places: the oldest two, "first" and "second", are pushed out.
  for (int i = 0; i < 3; ++i) log.AddTraceEvent('I', category, "filler", "", 0, 0, none, 0);
  events = log.GetEvents();
  ASSERT_EQ(events.size(), 3u);
  EXPECT_EQ(events[0].name, "filler");
  log.UpdateTraceEventDuration(category, "first", first);  // Dropped: ignored.
  log.ClearEvents();
  EXPECT_TRUE(log.GetEvents().empty());
}

// Calls back into the log from its notifications: a log that notified under its own lock
// would deadlock here.
class ReentrantObserver final : public TraceEnabledObserver {
 public:
  explicit ReentrantObserver(TraceLog* log) : log_(log) {}
  void OnTraceLogEnabled() override {
    ++enabled_calls;
    // The new state must already be visible while observers are being told.
    seen_enabled = log_->IsEnabled();
    static_cast<void>(log_->GetCategoryEnabledFlag("from observer"));
    if (to_remove != nullptr) log_->RemoveEnabledStateObserver(to_remove);
  }
  void OnTraceLogDisabled() override {
    ++disabled_calls;
    seen_enabled = log_->IsEnabled();
    // Unregisters itself during the notification, so the log has to cope with its observer list
    // changing at that point.
    log_->RemoveEnabledStateObserver(this);
  }

  int enabled_calls = 0;
  int disabled_calls = 0;
  bool seen_enabled = false;
  // Observer to unregister from inside the enabled notification; null for none.
  TraceEnabledObserver* to_remove = nullptr;

 private:
  TraceLog* log_;
};

TEST(TraceLogTest, ObserversAreToldOfStateChangesOutsideTheLock) {
  TraceLog log;
  ReentrantObserver first(&log);
  ReentrantObserver second(&log);
  first.to_remove = &second;
  log.AddEnabledStateObserver(&first);
  // A repeated registration must not count twice: one enabled call is expected, and a single
  // removal must be enough.
  log.AddEnabledStateObserver(&first);
  log.AddEnabledStateObserver(&second);
  EXPECT_TRUE(log.HasEnabledStateObserver(&second));

  log.SetEnabled(TraceCategoryFilter());
  log.SetEnabled(TraceCategoryFilter("other"));  // Already enabled: no second notification.
  EXPECT_EQ(first.enabled_calls, 1);
  EXPECT_TRUE(first.seen_enabled);
  EXPECT_EQ(second.enabled_calls, 0);  // Removed by the first observer before its turn.
  EXPECT_FALSE(log.HasEnabledStateObserver(&second));

  log.SetDisabled();
  log.SetDisabled();
  EXPECT_EQ(first.disabled_calls, 1);
  EXPECT_FALSE(first.seen_enabled);
  EXPECT_FALSE(log.HasEnabledStateObserver(&first));
  log.RemoveEnabledStateObserver(&first);  // Not registered any more: no change.
}

}  // namespace
}  // namespace tasks
