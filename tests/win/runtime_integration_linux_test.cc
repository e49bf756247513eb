// The event-loop thread on a loop of its own: loop work reaches the main thread as
// iterations, also work that a main-thread task started while the thread was waiting.
#include "win/runtime_integration_linux.h"

#include <gtest/gtest.h>
#include <uv.h>

#include <chrono>
#include <vector>

#include "platform/tasks/bind.h"
#include "platform/tasks/main_thread.h"
#include "platform/tasks/message_loop.h"
#include "platform/tasks/run_loop.h"

namespace host {
namespace {

struct TimerRecord {
  tasks::RepeatableClosure quit;
  bool fired_on_main = false;
};

void OnTimer(uv_timer_t* timer) {
  auto* const record = static_cast<TimerRecord*>(timer->data);
  record->fired_on_main = tasks::MainThread::IsCurrent();
  uv_close(reinterpret_cast<uv_handle_t*>(timer), nullptr);
  record->quit.Run();
}

class RuntimeIntegrationLinuxTest : public ::testing::Test {
 protected:
  RuntimeIntegrationLinuxTest() {
    tasks::MainThread::MarkCurrentThread();
    uv_loop_init(&loop_);
  }
  ~RuntimeIntegrationLinuxTest() override {
    uv_run(&loop_, UV_RUN_NOWAIT);
    uv_loop_close(&loop_);
  }

  tasks::MessageLoop main_loop_;
  uv_loop_t loop_{};
};

TEST_F(RuntimeIntegrationLinuxTest, TimerArmedByAMainThreadTaskFires) {
  RuntimeIntegrationLinux integration(&loop_, {});
  integration.StartEventLoopThread();
  // The loop has nothing to wait for yet, so the thread waits without a time-out.
  integration.StartEventLoopPolling();

  tasks::RunLoop run_loop;
  TimerRecord record{run_loop.QuitClosure()};
  uv_timer_t timer;
  tasks::MainThread::PostTask(tasks::SourceLocation::Current(),
                              tasks::BindRunOnce(
                                  [](uv_loop_t* loop, uv_timer_t* timer, TimerRecord* record) {
                                    uv_timer_init(loop, timer);
                                    timer->data = record;
                                    uv_timer_start(timer, &OnTimer, 10, 0);
                                  },
                                  &loop_, &timer, &record));
  run_loop.Run();
  EXPECT_TRUE(record.fired_on_main);
  integration.StopEventLoopThread();
}

// A chain of quick thread-pool round trips, then a wait far longer than any of them: every
// completion runs on the main thread, and the long wait still ends when its timer is due.
struct RoundTrips {
  uv_loop_t* loop = nullptr;
  int left = 0;
  bool all_on_main = true;
  uv_work_t work{};
  uv_timer_t timer{};
  TimerRecord timer_record;
};

void QueueRoundTrip(RoundTrips* trips);

void AfterRoundTrip(uv_work_t* work, int status) {
  auto* const trips = static_cast<RoundTrips*>(work->data);
  trips->all_on_main = trips->all_on_main && status == 0 && tasks::MainThread::IsCurrent();
  if (--trips->left > 0) {
    QueueRoundTrip(trips);
    return;
  }
  uv_timer_init(trips->loop, &trips->timer);
  trips->timer.data = &trips->timer_record;
  uv_timer_start(&trips->timer, &OnTimer, 20, 0);
}

void QueueRoundTrip(RoundTrips* trips) {
  trips->work.data = trips;
  uv_queue_work(
      trips->loop, &trips->work, [](uv_work_t* /*work*/) {}, &AfterRoundTrip);
}

TEST_F(RuntimeIntegrationLinuxTest, QuickRoundTripsAndALongWaitAllComplete) {
  RuntimeIntegrationLinux integration(&loop_, {});
  integration.StartEventLoopThread();
  tasks::RunLoop run_loop;
  RoundTrips trips;
  trips.loop = &loop_;
  trips.left = 200;
  trips.timer_record.quit = run_loop.QuitClosure();
  QueueRoundTrip(&trips);
  const auto started = std::chrono::steady_clock::now();
  integration.StartEventLoopPolling();
  run_loop.Run();
  EXPECT_EQ(trips.left, 0);
  EXPECT_TRUE(trips.all_on_main);
  EXPECT_TRUE(trips.timer_record.fired_on_main);
  EXPECT_GE(std::chrono::steady_clock::now() - started, std::chrono::milliseconds(20));
  integration.StopEventLoopThread();
}

TEST_F(RuntimeIntegrationLinuxTest, StopsWhileTheThreadWaits) {
  RuntimeIntegrationLinux integration(&loop_, {});
  integration.StartEventLoopThread();
  integration.StartEventLoopPolling();
  tasks::RunLoop().RunUntilIdle();
  integration.StopEventLoopThread();
}

}  // namespace
}  // namespace host
