// The runtime integration on a loop of its own: loop work reaches the main thread as
// iterations, also work that a main-thread task started, events that come while a task runs
// are noticed and get one iteration, and a nested loop never iterates inside an iteration.
#include "win/runtime_integration_linux.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <unistd.h>
#include <uv.h>

#include <chrono>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "platform/tasks/callbacks/bind.h"
#include "platform/tasks/loop/descriptor_watch.h"
#include "platform/tasks/loop/main_thread.h"
#include "platform/tasks/loop/message_loop.h"
#include "platform/tasks/loop/run_loop.h"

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

double ThreadCpuMilliseconds() {
  timespec now{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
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

// The process's threads, by their ids.
std::set<std::string> ThreadIds() {
  std::set<std::string> ids;
  for (const auto& entry : std::filesystem::directory_iterator("/proc/self/task")) {
    ids.insert(entry.path().filename().string());
  }
  return ids;
}

// The thread's scheduling state: 'S' while it sleeps in a wait, '\0' once it is gone.
char ThreadState(const std::string& id) {
  std::ifstream stat("/proc/self/task/" + id + "/stat");
  std::string line;
  if (!std::getline(stat, line)) return '\0';
  // "tid (name) state ...": the name may hold spaces, so the state follows the last ')'.
  const size_t name_end = line.rfind(')');
  return name_end == std::string::npos || name_end + 2 >= line.size() ? '\0' : line[name_end + 2];
}

// Counts the loop's iterations: a prepare handle runs once in each.
struct IterationCounter {
  explicit IterationCounter(uv_loop_t* loop) {
    uv_prepare_init(loop, &prepare);
    prepare.data = this;
    uv_prepare_start(&prepare, [](uv_prepare_t* handle) {
      ++static_cast<IterationCounter*>(handle->data)->count;
    });
  }
  ~IterationCounter() { uv_close(reinterpret_cast<uv_handle_t*>(&prepare), nullptr); }
  uv_prepare_t prepare{};
  int count = 0;
};

// An async handle on the loop whose callback counts its calls, then runs `on_call`.
struct AsyncSource {
  explicit AsyncSource(uv_loop_t* loop) {
    uv_async_init(loop, &async, [](uv_async_t* handle) {
      auto* const source = static_cast<AsyncSource*>(handle->data);
      ++source->calls;
      if (source->on_call) source->on_call.Run();
    });
    async.data = this;
  }
  ~AsyncSource() { uv_close(reinterpret_cast<uv_handle_t*>(&async), nullptr); }
  void Send() { uv_async_send(&async); }

  uv_async_t async{};
  int calls = 0;
  tasks::RepeatableClosure on_call;
};

// Spins until the main loop has a task queued: the event-loop thread's iteration.
bool AwaitQueuedTask() {
  const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (tasks::MessageLoop::Current()->IsIdle()) {
    if (std::chrono::steady_clock::now() > until) return false;
  }
  return true;
}

// The thread starts with the first task that runs while the loop has something alive; it is
// waiting on the loop when it is stopped, and a restart starts it again.
TEST_F(RuntimeIntegrationLinuxTest, StopsWhileTheThreadWaits) {
  RuntimeIntegrationLinux integration(&loop_, {});
  AsyncSource source(&loop_);
  for (int run = 0; run < 2; ++run) {
    SCOPED_TRACE(run);
    const std::set<std::string> before = ThreadIds();
    integration.StartEventLoopThread();
    integration.StartEventLoopPolling();
    bool ran = false;
    tasks::MainThread::PostTask(tasks::SourceLocation::Current(),
                                tasks::BindRunOnce([&ran] { ran = true; }));
    tasks::RunLoop().RunUntilIdle();
    EXPECT_TRUE(ran);
    // A task ran while the loop had a live handle, so the thread started.
    std::vector<std::string> started;
    for (const std::string& id : ThreadIds()) {
      if (!before.contains(id)) started.push_back(id);
    }
    ASSERT_EQ(started.size(), 1u);
    const std::string& thread = started.front();
    // The loop has nothing to do, so the thread settles into its wait.
    auto settles_in = [&thread](char state) {
      const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
      while (ThreadState(thread) != state && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
      }
      return ThreadState(thread) == state;
    };
    ASSERT_TRUE(settles_in('S'));
    integration.StopEventLoopThread();
    // Joined, so it has ended; the kernel may take a moment to drop its entry.
    EXPECT_TRUE(settles_in('\0'));
  }
}

// While a main-thread task runs, the thread notices the loop's event and posts an iteration,
// which runs before a task that the busy one posts afterwards. When the main thread ran an
// iteration of its own in between (it polls the loop after a run of tasks), the posted one
// does nothing: one event, one iteration.
TEST_F(RuntimeIntegrationLinuxTest, EventsDuringABusyTaskGetOneIterationFromTheThread) {
  RuntimeIntegrationLinux integration(&loop_, {});
  AsyncSource source(&loop_);
  IterationCounter iterations(&loop_);
  integration.StartEventLoopThread();
  integration.StartEventLoopPolling();

  for (const int tasks_before : {0, 40}) {
    SCOPED_TRACE(tasks_before);
    tasks::RunLoop run_loop;
    std::vector<std::string> order;
    source.on_call = tasks::BindRepeatable([&order] { order.push_back("loop event"); });
    int iterations_at_event = 0;
    tasks::MainThread::PostTask(
        tasks::SourceLocation::Current(), tasks::BindRunOnce([&] {
          for (int i = 0; i < tasks_before; ++i) {
            tasks::MainThread::PostTask(tasks::SourceLocation::Current(),
                                        tasks::BindRunOnce([] {}));
          }
          iterations_at_event = iterations.count;
          source.Send();
          if (tasks_before == 0) {
            EXPECT_TRUE(AwaitQueuedTask());
          }
          // Long enough for the thread to see the event behind the queued tasks too.
          std::this_thread::sleep_for(std::chrono::milliseconds(tasks_before == 0 ? 0 : 50));
          tasks::MainThread::PostTask(tasks::SourceLocation::Current(), tasks::BindRunOnce([&] {
                                        order.push_back("later task");
                                        run_loop.Quit();
                                      }));
        }));
    run_loop.Run();
    EXPECT_EQ(order, (std::vector<std::string>{"loop event", "later task"}));
    EXPECT_EQ(iterations.count - iterations_at_event, 1);
  }
  integration.StopEventLoopThread();
}

// While the loop is alive the main thread waits in the loop's own poll. A post from another
// thread, a descriptor watched on the main loop and a loop event must each still wake it, in
// any order, and run on the main thread.
TEST_F(RuntimeIntegrationLinuxTest, PostsWatchesAndLoopEventsWakeTheLoopsOwnWait) {
  RuntimeIntegrationLinux integration(&loop_, {});
  AsyncSource source(&loop_);  // Referenced: the loop stays alive, so its poll does the wait.
  integration.StartEventLoopThread();
  integration.StartEventLoopPolling();
  int pipe_ends[2];
  ASSERT_EQ(pipe(pipe_ends), 0);

  for (const char* const first : {"post", "watch", "loop event"}) {
    SCOPED_TRACE(first);
    tasks::RunLoop run_loop;
    std::vector<std::string> woke;
    bool all_on_main = true;
    const auto note = [&](const char* what) {
      all_on_main = all_on_main && tasks::MainThread::IsCurrent();
      woke.emplace_back(what);
      if (woke.size() == 3) run_loop.Quit();
    };
    source.on_call = tasks::BindRepeatable([&] { note("loop event"); });
    tasks::DescriptorWatch watch = tasks::MessageLoop::Current()->WatchDescriptor(
        tasks::SourceLocation::Current(), pipe_ends[0], tasks::DescriptorReadiness::kReadable,
        tasks::BindRepeatable([&](tasks::DescriptorReadiness) {
          char byte;
          ASSERT_EQ(read(pipe_ends[0], &byte, 1), 1);
          watch.Stop();
          note("watch");
        }));
    ASSERT_TRUE(watch.IsActive());
    const std::shared_ptr<tasks::TaskPoster> main = tasks::MainThread::GetTaskPoster();
    const std::vector<std::string> order =
        std::string(first) == "post"    ? std::vector<std::string>{"post", "watch", "loop event"}
        : std::string(first) == "watch" ? std::vector<std::string>{"watch", "loop event", "post"}
                                        : std::vector<std::string>{"loop event", "post", "watch"};
    // Each source fires from another thread once the main thread is asleep again.
    std::thread other([&] {
      for (const std::string& what : order) {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        if (what == "post") {
          main->PostTask(tasks::SourceLocation::Current(),
                         tasks::BindRunOnce([&] { note("post"); }));
        } else if (what == "watch") {
          ASSERT_EQ(write(pipe_ends[1], "x", 1), 1);
        } else {
          source.Send();
        }
      }
    });
    run_loop.Run();
    other.join();
    EXPECT_EQ(woke, order);
    EXPECT_TRUE(all_on_main);
  }
  close(pipe_ends[0]);
  close(pipe_ends[1]);
  integration.StopEventLoopThread();
}

// Under the loop's own poll, a watched descriptor wakes the wait for what its watch waits for
// now, keeps its blocking mode, and once the watch ends in its callback and the descriptor is
// closed, its number serves the next watch.
TEST_F(RuntimeIntegrationLinuxTest, WatchesInTheLoopsOwnPollFollowTheirReadinessAndEnd) {
  RuntimeIntegrationLinux integration(&loop_, {});
  AsyncSource source(&loop_);  // Referenced: the loop stays alive, so its poll does the wait.
  integration.StartEventLoopThread();
  integration.StartEventLoopPolling();
  using tasks::DescriptorReadiness;
  const auto write_later = [](int descriptor) {
    return std::thread([descriptor] {
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
      EXPECT_EQ(write(descriptor, "x", 1), 1);
    });
  };

  int first[2];
  ASSERT_EQ(socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, first), 0);
  tasks::RunLoop run_loop;
  std::vector<DescriptorReadiness> seen;
  tasks::DescriptorWatch watch = tasks::MessageLoop::Current()->WatchDescriptor(
      tasks::SourceLocation::Current(), first[0], DescriptorReadiness::kReadable,
      tasks::BindRepeatable([&](DescriptorReadiness readiness) {
        seen.push_back(readiness);
        if (readiness == DescriptorReadiness::kReadable) {
          char byte;
          EXPECT_EQ(read(first[0], &byte, 1), 1);
          EXPECT_TRUE(watch.SetReadiness(DescriptorReadiness::kWritable));
          return;
        }
        watch.Stop();
        close(first[0]);
        run_loop.Quit();
      }));
  ASSERT_TRUE(watch.IsActive());
  EXPECT_EQ(fcntl(first[0], F_GETFL) & O_NONBLOCK, 0);
  std::thread writer = write_later(first[1]);
  run_loop.Run();
  writer.join();
  EXPECT_EQ(seen, (std::vector{DescriptorReadiness::kReadable, DescriptorReadiness::kWritable}));

  int second[2];
  ASSERT_EQ(socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, second), 0);
  tasks::RunLoop second_loop;
  bool read_second = false;
  tasks::DescriptorWatch next = tasks::MessageLoop::Current()->WatchDescriptor(
      tasks::SourceLocation::Current(), second[0], DescriptorReadiness::kReadable,
      tasks::BindRepeatable([&](DescriptorReadiness) {
        char byte;
        read_second = read(second[0], &byte, 1) == 1;
        second_loop.Quit();
      }));
  ASSERT_TRUE(next.IsActive());
  writer = write_later(second[1]);
  second_loop.Run();
  writer.join();
  EXPECT_TRUE(read_second);
  next.Stop();
  for (const int descriptor : {first[1], second[0], second[1]}) close(descriptor);
  integration.StopEventLoopThread();
}

// A loop callback that runs a nested main loop: the nested loop runs tasks but never a second
// iteration inside the first; the event it left behind is taken up once the first is over.
TEST_F(RuntimeIntegrationLinuxTest, ANestedLoopInsideAnIterationDoesNotIterateAgain) {
  RuntimeIntegrationLinux integration(&loop_, {});
  AsyncSource source(&loop_);
  integration.StartEventLoopThread();
  integration.StartEventLoopPolling();

  tasks::RunLoop run_loop;
  int calls_in_nested_loop = -1;
  source.on_call = tasks::BindRepeatable([&] {
    if (source.calls == 2) {
      run_loop.Quit();
      return;
    }
    source.Send();
    tasks::RunLoop nested;
    tasks::MainThread::PostDelayedTask(tasks::SourceLocation::Current(), nested.QuitClosure(),
                                       std::chrono::milliseconds(30));
    nested.Run();
    calls_in_nested_loop = source.calls;
  });
  source.Send();
  run_loop.Run();
  EXPECT_EQ(calls_in_nested_loop, 1);
  EXPECT_EQ(source.calls, 2);
  integration.StopEventLoopThread();
}

// A nested loop inside an iteration while a loop timer is due: the timer waits for the paused
// iteration, and the nested loop waits for its own work instead of waking for the timer.
TEST_F(RuntimeIntegrationLinuxTest, ANestedLoopWithALoopTimerDueWaitsInsteadOfSpinning) {
  RuntimeIntegrationLinux integration(&loop_, {});
  AsyncSource source(&loop_);
  integration.StartEventLoopThread();
  integration.StartEventLoopPolling();

  uv_timer_t timer;
  uv_timer_init(&loop_, &timer);
  tasks::RunLoop run_loop;
  double nested_cpu_ms = -1;
  source.on_call = tasks::BindRepeatable([&] {
    uv_timer_start(
        &timer, [](uv_timer_t*) {}, 0, 0);
    tasks::RunLoop nested;
    const double before = ThreadCpuMilliseconds();
    // Tasks that run in the nested loop look at the loop's timers afterwards.
    tasks::MainThread::PostTask(tasks::SourceLocation::Current(), tasks::BindRunOnce([] {}));
    tasks::MainThread::PostDelayedTask(tasks::SourceLocation::Current(), nested.QuitClosure(),
                                       std::chrono::milliseconds(200));
    nested.Run();
    nested_cpu_ms = ThreadCpuMilliseconds() - before;
    run_loop.Quit();
  });
  source.Send();
  run_loop.Run();
  // Spinning would take about all of the 200 ms.
  EXPECT_LT(nested_cpu_ms, 100);
  uv_close(reinterpret_cast<uv_handle_t*>(&timer), nullptr);
  integration.StopEventLoopThread();
}

}  // namespace
}  // namespace host
