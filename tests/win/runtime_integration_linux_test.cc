// The event-loop thread on a loop of its own: loop work reaches the main thread as
// iterations, also work that a main-thread task started while the thread was waiting.
#include "win/runtime_integration_linux.h"

#include <gtest/gtest.h>
#include <uv.h>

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

TEST_F(RuntimeIntegrationLinuxTest, StopsWhileTheThreadWaits) {
  RuntimeIntegrationLinux integration(&loop_, {});
  integration.StartEventLoopThread();
  integration.StartEventLoopPolling();
  tasks::RunLoop().RunUntilIdle();
  integration.StopEventLoopThread();
}

}  // namespace
}  // namespace host
