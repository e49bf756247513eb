/*
 * Drives EngineTracingController through v8's tracing interface and checks the outcome in the
 * process-wide TraceLog. Turning the log on or off must reach the observers registered with the
 * controller, and events added through the controller must appear among the log's events. Because
 * the log is shared, the fixture clears it before each test and both stops and clears it
 * afterwards. The helper classes count calls and deletions, which exposes double notifications and
 * shows who owns an argument.
 */
#include "core/engine_tracing_controller.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core/locked_instance_registry.h"
#include "platform/tasks/tracing/trace_category_filter.h"
#include "platform/tasks/tracing/trace_log.h"

namespace host {
namespace {

class CountingObserver final : public v8::TracingController::TraceStateObserver {
 public:
  void OnTraceEnabled() override { ++enabled; }
  void OnTraceDisabled() override { ++disabled; }
  int enabled = 0;
  int disabled = 0;
};

// The counter lives in the test, so it can still be read after the object is gone and shows when
// the receiver let go of it.
class Convertible final : public v8::ConvertableToTraceFormat {
 public:
  Convertible(std::string text, int* deletions) : text_(std::move(text)), deletions_(deletions) {}
  ~Convertible() override { ++*deletions_; }
  void AppendAsTraceFormat(std::string* out) const override { *out += text_; }

 private:
  std::string text_;
  int* deletions_;
};

class EngineTracingTest : public ::testing::Test {
 protected:
  void SetUp() override { log_.ClearEvents(); }
  void TearDown() override {
    // Tracing stops first, so that no event can be recorded after the log has been emptied.
    log_.SetDisabled();
    log_.ClearEvents();
  }

  tasks::TraceLog& log_ = tasks::TraceLog::GetInstance();
  EngineTracingController controller_;
};

TEST_F(EngineTracingTest, ObserverIsToldAtOnceOnlyWhenAddedWhileTracing) {
  CountingObserver early;
  controller_.AddTraceStateObserver(&early);
  controller_.AddTraceStateObserver(&early);
  EXPECT_EQ(early.enabled, 0);
  log_.SetEnabled(tasks::TraceCategoryFilter("*"));
  EXPECT_EQ(early.enabled, 1);  // Registered once, told once.

  CountingObserver late;
  controller_.AddTraceStateObserver(&late);
  EXPECT_EQ(late.enabled, 1);

  CountingObserver never_added;
  // Removing an observer that was never registered must have no effect.
  controller_.RemoveTraceStateObserver(&never_added);
  controller_.RemoveTraceStateObserver(&early);
  log_.SetDisabled();
  EXPECT_EQ(early.disabled, 0);
  EXPECT_EQ(late.disabled, 1);
  // The controller belongs to the fixture and outlives this local observer, so the observer has to
  // be taken out before the test returns.
  controller_.RemoveTraceStateObserver(&late);
}

TEST_F(EngineTracingTest, EventsReachTraceLogWithAtMostTheLogsArguments) {
  log_.SetEnabled(tasks::TraceCategoryFilter("engine.test"));
  const uint8_t* flag = controller_.GetCategoryGroupEnabled("engine.test");
  // Compares addresses, not values: the engine reads the log's own flag byte, so a change of the
  // log's state is visible through a pointer obtained earlier.
  EXPECT_EQ(flag, log_.GetCategoryEnabledFlag("engine.test"));
  ASSERT_NE(*flag, 0);

  int deletions = 0;
  const char* names[] = {"count", "detail", "extra"};
  const uint8_t types[] = {static_cast<uint8_t>(tasks::TraceValueType::kInt),
                           static_cast<uint8_t>(tasks::TraceValueType::kConvertible),
                           static_cast<uint8_t>(tasks::TraceValueType::kConvertible)};
  // Only the first entry carries data. The other two arguments are objects, passed in the
  // convertibles array at the same index.
  const uint64_t values[] = {42, 0, 0};
  std::unique_ptr<v8::ConvertableToTraceFormat> convertibles[] = {
      nullptr, std::make_unique<Convertible>("{\"a\":1}", &deletions),
      std::make_unique<Convertible>("{}", &deletions)};

  const uint64_t handle = controller_.AddTraceEvent('X', flag, "Work", "scope", 5, 6, 3, names,
                                                    types, values, convertibles, 0);
  EXPECT_NE(handle, 0u);
  EXPECT_EQ(convertibles[1], nullptr);  // Taken and deleted once recorded.
  EXPECT_NE(convertibles[2], nullptr);  // Beyond the limit: still the caller's.
  EXPECT_EQ(deletions, 1);
  // The handle returned above leads back to the recorded event, which gets its duration here; the
  // check against kNoDuration below depends on this call.
  controller_.UpdateTraceEventDuration(flag, "Work", handle);

  const uint64_t stamped = controller_.AddTraceEventWithTimestamp(
      'I', flag, "Stamped", nullptr, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 1234);
  EXPECT_NE(stamped, 0u);

  const auto events = log_.GetEvents();
  ASSERT_EQ(events.size(), 2u);
  EXPECT_EQ(events[0].name, "Work");
  EXPECT_EQ(events[0].category, "engine.test");
  EXPECT_EQ(events[0].id, 5u);
  EXPECT_EQ(events[0].bind_id, 6u);
  EXPECT_NE(events[0].duration_us, tasks::TraceEvent::kNoDuration);
  // Three arguments were offered and two are kept: "count" by value and "detail" as the text its
  // object produced. "extra" is dropped.
  ASSERT_EQ(events[0].arguments.size(), 2u);
  EXPECT_EQ(events[0].arguments[0].value, 42u);
  EXPECT_EQ(events[0].arguments[1].text, "{\"a\":1}");
  EXPECT_EQ(events[1].name, "Stamped");
  EXPECT_EQ(events[1].timestamp_us, 1234);
  EXPECT_EQ(events[1].thread_id, tasks::TraceLog::CurrentThreadId());
}

}  // namespace
}  // namespace host
