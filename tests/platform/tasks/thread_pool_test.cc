/*
 * Checks the thread pool from the outside: order within sequences, delayed tasks, worker growth,
 * blocking traits and shutdown. Tasks run on pool threads while the test body blocks on a promise
 * that the last expected task fulfils, so a lost task shows up as a hang and not as a failed
 * check. Worker growth is judged by counting the process's threads by name, which also picks up
 * workers of other pools. The shared-pool test leaves that process-wide pool shut, so later code
 * in the same process cannot post to it.
 */
#include "platform/tasks/pool/thread_pool.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <future>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/tasks/callbacks/bind.h"
#include "platform/tasks/loop/current_thread.h"
#include "platform/tasks/pool/blocking_check.h"
#include "platform/tasks/pool/scoped_allow_blocking.h"
#include "platform/tasks/pool/scoped_disallow_blocking.h"
#include "platform/tasks/pool/thread_pool_core.h"
#include "platform/tasks/pool/worker_count.h"
#include "tests/support/thread_names.h"

namespace tasks {
namespace {

// Four threads post 200 tasks each to all six sequences. Order is promised only between posts from
// one thread, so each poster's numbers are checked on their own.
TEST(ThreadPoolTest, SequencesRunInOrderAndNeverTwoAtOnceUnderContention) {
  constexpr int kSequences = 6;
  constexpr int kPosters = 4;
  constexpr int kTasksPerPoster = 200;
  // More workers than sequences, so there are spare threads that could run two tasks of one
  // sequence at once if the pool let them.
  ThreadPool pool(8);

  struct SequenceRecord {
    std::shared_ptr<TaskPoster> poster;
    // Tasks of this sequence that are inside their body. fetch_add returns the old value, so
    // anything but 0 means another task was still running.
    std::atomic<int> running = 0;
    std::atomic<bool> overlapped = false;
    // One list per poster. They need no lock because the sequence runs its tasks one at a time.
    std::vector<int> seen[kPosters];  // Only touched by the sequence's own tasks.
  };
  // Held by pointer because the atomics make a record immovable, and because tasks keep its
  // address.
  std::vector<std::unique_ptr<SequenceRecord>> sequences;
  for (int i = 0; i < kSequences; ++i) {
    sequences.push_back(std::make_unique<SequenceRecord>());
    sequences.back()->poster = pool.CreateSequence();
  }
  // 6 * 4 * 200 = 4800 tasks in all.
  std::atomic<int> remaining = kSequences * kPosters * kTasksPerPoster;
  std::promise<void> all_done;

  std::vector<std::thread> posters;
  for (int p = 0; p < kPosters; ++p) {
    // `p` is copied since the loop changes it while the thread runs.
    posters.emplace_back([&, p] {
      for (int n = 0; n < kTasksPerPoster; ++n) {
        for (auto& sequence : sequences) {
          SequenceRecord* record = sequence.get();
          record->poster->PostTask(SourceLocation::Current(), BindRunOnce([&, record, p, n] {
                                     if (record->running.fetch_add(1) != 0)
                                       record->overlapped = true;
                                     EXPECT_TRUE(record->poster->RunsTasksInCurrentSequence());
                                     EXPECT_EQ(CurrentThread::GetTaskPoster(), record->poster);
                                     record->seen[p].push_back(n);
                                     record->running.fetch_sub(1);
                                     // Must stay the last step, after the write to `seen`. Only
                                     // the task that sees the old value 1 fulfils the promise; a
                                     // second set_value would throw.
                                     if (remaining.fetch_sub(1) == 1) all_done.set_value();
                                   }));
        }
      }
    });
  }
  for (std::thread& poster : posters) poster.join();
  // After this wait the lists can be read without a lock: every task has written its number before
  // it lowered `remaining`.
  all_done.get_future().wait();

  std::vector<int> expected(kTasksPerPoster);
  for (int n = 0; n < kTasksPerPoster; ++n) expected[n] = n;
  for (auto& sequence : sequences) {
    EXPECT_FALSE(sequence->overlapped);
    for (const std::vector<int>& seen : sequence->seen) EXPECT_EQ(seen, expected);
  }
}

TEST(ThreadPoolTest, ParallelTasksAllRunAndDelayedOnesWaitTheirTurn) {
  ThreadPool pool(4);
  std::atomic<int> ran = 0;
  std::promise<void> done;
  constexpr int kTasks = 100;
  for (int i = 0; i < kTasks; ++i) {
    pool.PostTask(SourceLocation::Current(), BindRunOnce([&] {
                    // The pre-increment yields a different value to each task, so exactly one sees
                    // 100.
                    if (++ran == kTasks) done.set_value();
                  }));
  }
  done.get_future().wait();

  const std::shared_ptr<TaskPoster> sequence = pool.CreateSequence();
  std::mutex mutex;
  std::vector<int> order;
  std::promise<void> delayed_done;
  // Locked because the task for 10 goes straight to the pool and may run beside one of the
  // sequence's tasks.
  const auto record = [&](int value) {
    std::lock_guard lock(mutex);
    order.push_back(value);
    if (order.size() == 3) delayed_done.set_value();
  };
  // Taken before the posts, so the measured time includes the whole 20 ms delay.
  const auto start = TaskClock::now();
  // Posted in the order 20, 10, 0, the reverse of what is expected, so only the delays can produce
  // {0, 10, 20}. The undelayed task also shows that a waiting one does not hold up its sequence.
  sequence->PostDelayedTask(SourceLocation::Current(), BindRunOnce(record, 20),
                            std::chrono::milliseconds(20));
  pool.PostDelayedTask(SourceLocation::Current(), BindRunOnce(record, 10),
                       std::chrono::milliseconds(10));
  sequence->PostTask(SourceLocation::Current(), BindRunOnce(record, 0));
  delayed_done.get_future().wait();
  EXPECT_GE(TaskClock::now() - start, std::chrono::milliseconds(20));
  EXPECT_EQ(order, (std::vector<int>{0, 10, 20}));
}

// Workers of every pool of the process. Workers that ended may stay listed for a moment, so
// the count is never too low but may be too high.
int PoolWorkersOfThisProcess() {
  return host::testing::ThreadsNamed(ThreadPoolCore::kWorkerThreadName);
}

TEST(ThreadPoolTest, WorkersStartOnDemandUpToTheCountAndRunBlockingTasksSideBySide) {
  constexpr int kWorkers = 4;
  // Workers of earlier tests may still be listed, so the baseline need not be zero.
  const int before = PoolWorkersOfThisProcess();
  ThreadPool pool(kWorkers);
  // At most, not equal: a lingering worker can vanish between the two counts, say 3 before and 2
  // now.
  EXPECT_LE(PoolWorkersOfThisProcess(), before) << "a pool that got no task starts no thread";

  // Each task waits until all of them run: they only finish when the pool has started a worker
  // for every one, also when the posts come faster than the workers start.
  std::atomic<int> arrived = 0;
  std::promise<void> all_ran;
  std::atomic<int> finished = 0;
  for (int i = 0; i < kWorkers; ++i) {
    pool.PostTask(SourceLocation::Current(), BindRunOnce([&] {
                    // With fewer than four workers the running tasks would spin here for good and
                    // the test would hang.
                    ++arrived;
                    while (arrived.load() < kWorkers) std::this_thread::yield();
                    if (++finished == kWorkers) all_ran.set_value();
                  }),
                  {.blocking = Blocking::kAllowed});
  }
  all_ran.get_future().wait();
  // Counted once all four tasks have overlapped, so the pool is at its full size.
  const int started = PoolWorkersOfThisProcess();

  // Idle workers are woken, not added to, and the count is never passed.
  std::atomic<int> ran = 0;
  std::promise<void> later;
  for (int i = 0; i < 3 * kWorkers; ++i) {
    pool.PostTask(SourceLocation::Current(), BindRunOnce([&] {
                    if (++ran == 3 * kWorkers) later.set_value();
                  }));
  }
  later.get_future().wait();
  EXPECT_LE(PoolWorkersOfThisProcess(), started);
}

TEST(ThreadPoolTest, TraitsDecideWhetherTasksMayBlock) {
  ThreadPool pool(2);
  // Posts to a new sequence with the given traits and waits for the answer, so each call sees only
  // its own traits.
  const auto blocking_allowed_in = [&pool](TaskTraits traits) {
    std::promise<bool> allowed;
    pool.CreateSequence(traits)->PostTask(
        SourceLocation::Current(), BindRunOnce([&] { allowed.set_value(IsBlockingAllowed()); }));
    return allowed.get_future().get();
  };
  EXPECT_FALSE(blocking_allowed_in({}));
  EXPECT_TRUE(blocking_allowed_in({.blocking = Blocking::kAllowed}));

  // On the test's own thread blocking starts out allowed; each scope overrides the one around it
  // and puts the former state back when it ends.
  EXPECT_TRUE(IsBlockingAllowed());
  {
    ScopedDisallowBlocking disallow;
    EXPECT_FALSE(IsBlockingAllowed());
    {
      ScopedAllowBlocking allow;
      EXPECT_TRUE(IsBlockingAllowed());
    }
    EXPECT_FALSE(IsBlockingAllowed());
  }
  EXPECT_TRUE(IsBlockingAllowed());
}

TEST(ThreadPoolDeathTest, BlockingWhereItIsNotAllowedStopsTheProcess) {
  // This style runs the test binary afresh for the child process instead of only forking, which
  // matters once other tests have started threads.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_DEATH(
      {
        ScopedDisallowBlocking disallow;
        AssertBlockingAllowed();
      },
      "Blocking call");
}

TEST(ThreadPoolTest, ShutdownAndDestructionDropUnrunTasksAndLaterPostsFail) {
  using End = void (*)(std::unique_ptr<ThreadPool>&);
  // The first way leaves the pointer null, the second leaves a shut pool in place and shows that a
  // repeated Shutdown does no harm.
  const End ends[] = {[](std::unique_ptr<ThreadPool>& pool) { pool.reset(); },
                      [](std::unique_ptr<ThreadPool>& pool) {
                        pool->Shutdown();
                        pool->Shutdown();
                        EXPECT_FALSE(pool->PostTask(SourceLocation::Current(), BindRunOnce([] {})));
                      }};
  for (const End end : ends) {
    // The only worker is held by the first task, so whatever is posted later stays queued.
    auto pool = std::make_unique<ThreadPool>(1);
    const std::shared_ptr<TaskPoster> sequence = pool->CreateSequence();
    std::promise<void> release;
    std::shared_future<void> released = release.get_future().share();
    std::promise<void> started;
    sequence->PostTask(SourceLocation::Current(), BindRunOnce([&] {
                         started.set_value();
                         released.wait();
                       }));
    // Without this wait the first task might itself still be queued when the pool ends, and be
    // dropped.
    started.get_future().wait();

    auto counted = std::make_shared<int>(0);
    std::weak_ptr<int> watch = counted;
    sequence->PostTask(
        SourceLocation::Current(),
        BindRunOnce([](std::shared_ptr<int>) { ADD_FAILURE() << "ran after shutdown"; }, counted));
    pool->PostDelayedTask(SourceLocation::Current(),
                          BindRunOnce([](std::shared_ptr<int>) {}, counted), std::chrono::hours(1));
    // From here the copies bound into the two pending tasks are the only owners, so `watch`
    // expires once both tasks are destroyed.
    counted.reset();
    // The release comes from another thread because this one is about to end the pool, which may
    // wait for the running task. The pause lets the end begin while the worker is still held;
    // freed earlier, it could take the queued task.
    std::thread finisher([&] {
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
      release.set_value();
    });
    end(pool);
    finisher.join();
    EXPECT_TRUE(watch.expired());
    // The sequence handle stays usable after its pool is gone; posting just returns false.
    EXPECT_FALSE(sequence->PostTask(SourceLocation::Current(), BindRunOnce([] {})));
  }
}

TEST(ThreadPoolTest, SharedPoolShutdownBeforeAnyUseStartsNothing) {
  // Had the call started the pool to shut it, the pool's posts would fail from then on.
  ThreadPool::ShutdownSharedIfStarted();
  std::promise<void> ran;
  // Must be an ASSERT: after a failed post `ran` would never be set and the wait would not return.
  ASSERT_TRUE(ThreadPool::Shared().PostTask(SourceLocation::Current(),
                                            BindRunOnce([&] { ran.set_value(); })));
  ran.get_future().wait();
  ThreadPool::ShutdownSharedIfStarted();
  EXPECT_FALSE(ThreadPool::Shared().PostTask(SourceLocation::Current(), BindRunOnce([] {})));
}

TEST(WorkerCountTest, ClampsToTheBoundsAndLeavesAtLeastOne) {
  // With min equal to max the clamp gives 3 whatever the machine's core count is.
  EXPECT_EQ(ComputeWorkerCount({.min = 3, .max = 3, .cores_multiplier = 4}, 0), 3);
  // 3 - 1 = 2 lies below min, so the second argument is taken off after clamping.
  EXPECT_EQ(ComputeWorkerCount({.min = 3, .max = 3, .cores_multiplier = 4}, 1), 2);
  // A zero multiplier removes the core count, leaving the offset 5, which is within 1 to 1000.
  EXPECT_EQ(ComputeWorkerCount({.min = 1, .max = 1000, .cores_multiplier = 0, .offset = 5}, 0), 5);
  // At most 2 - 9, which is negative and is raised to 1.
  EXPECT_EQ(ComputeWorkerCount({.min = 1, .max = 2}, 9), 1);
}

}  // namespace
}  // namespace tasks
