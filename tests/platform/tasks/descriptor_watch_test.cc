// Descriptor watches on a message loop: readiness reaches the callback on the loop's thread,
// a watch can end itself at any point, a reused descriptor number never reaches a stale
// watch, and the one wait of the loop still ends for every post.
#include "platform/tasks/loop/descriptor_watch.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "platform/tasks/callbacks/bind.h"
#include "platform/tasks/files/file_path.h"
#include "platform/tasks/files/temp_file.h"
#include "platform/tasks/loop/current_thread.h"
#include "platform/tasks/loop/message_loop.h"
#include "platform/tasks/loop/run_loop.h"
#include "platform/tasks/loop/task_observer.h"

namespace tasks {
namespace {

using std::chrono::milliseconds;
using Readiness = DescriptorReadiness;

// A pipe that closes its ends with it.
class Pipe {
 public:
  Pipe() { EXPECT_EQ(pipe2(ends_, O_CLOEXEC | O_NONBLOCK), 0); }
  Pipe(const Pipe&) = delete;
  Pipe& operator=(const Pipe&) = delete;
  ~Pipe() {
    for (const int end : ends_) {
      if (end >= 0) close(end);
    }
  }
  [[nodiscard]] int read_end() const { return ends_[0]; }
  [[nodiscard]] int write_end() const { return ends_[1]; }
  void Write() const { ASSERT_EQ(write(ends_[1], "x", 1), 1); }
  // Moves the read end to descriptor number `number`, closing what was there.
  void MoveReadEndTo(int number) {
    if (ends_[0] == number) return;
    ASSERT_EQ(dup3(ends_[0], number, O_CLOEXEC), number);
    close(ends_[0]);
    ends_[0] = number;
  }
  void Close() {
    for (int& end : ends_) {
      close(end);
      end = -1;
    }
  }

 private:
  int ends_[2] = {-1, -1};
};

class CountingObserver final : public TaskObserver {
 public:
  void WillRunTask(const PendingTask& task) override { lines.push_back(task.posted_from.line()); }
  void DidRunTask(const PendingTask&) override { ++after; }
  std::vector<int> lines;
  int after = 0;
};

TEST(DescriptorWatchTest, ReadinessRunsTheCallbackAsATaskUntilItStopsItself) {
  MessageLoop loop;
  CountingObserver observer;
  loop.AddTaskObserver(&observer);
  Pipe pipe;
  pipe.Write();
  int runs = 0;
  Readiness seen = Readiness::kNone;
  DescriptorWatch watch;
  const SourceLocation here(__func__, __FILE__, 11);
  watch = loop.WatchDescriptor(here, pipe.read_end(), Readiness::kReadable,
                               BindRepeatable([&](Readiness readiness) {
                                 seen = readiness;
                                 // Still readable: only stopping keeps it from running again.
                                 if (++runs == 3) watch.Stop();
                               }));
  ASSERT_TRUE(watch.IsActive());
  for (int i = 0; i < 5; ++i) loop.WaitForWork(TaskClock::now() + milliseconds(5));
  EXPECT_EQ(runs, 3);
  EXPECT_EQ(seen, Readiness::kReadable);
  EXPECT_FALSE(watch.IsActive());
  EXPECT_EQ(observer.lines, (std::vector<int>{11, 11, 11}));
  EXPECT_EQ(observer.after, 3);
  loop.RemoveTaskObserver(&observer);
}

// Two watches ready in the same wait: the first one's callback stops the second, which then
// does not run, and a handle destroyed after its loop does nothing.
TEST(DescriptorWatchTest, AWatchStoppedByAnotherCallbackInTheSameWaitDoesNotRun) {
  DescriptorWatch survivor;
  {
    MessageLoop loop;
    Pipe first_pipe;
    Pipe second_pipe;
    first_pipe.Write();
    second_pipe.Write();
    std::vector<std::string> ran;
    DescriptorWatch first;
    DescriptorWatch second;
    auto stop_the_other = [&](std::string name, DescriptorWatch* other, Readiness) {
      ran.push_back(name);
      other->Stop();
    };
    first =
        loop.WatchDescriptor(SourceLocation::Current(), first_pipe.read_end(), Readiness::kReadable,
                             BindRepeatable(stop_the_other, std::string("first"), &second));
    second = loop.WatchDescriptor(SourceLocation::Current(), second_pipe.read_end(),
                                  Readiness::kReadable,
                                  BindRepeatable(stop_the_other, std::string("second"), &first));
    loop.WaitForWork(TaskClock::now() + milliseconds(100));
    ASSERT_EQ(ran.size(), 1u);
    EXPECT_FALSE((ran[0] == "first" ? second : first).IsActive());
    survivor = std::move(ran[0] == "first" ? first : second);
    EXPECT_TRUE(survivor.IsActive());
  }
  EXPECT_FALSE(survivor.IsActive());
  survivor.SetDeadline(TaskClock::now());
  survivor.Stop();
}

TEST(DescriptorWatchTest, AClosedAndReusedDescriptorNeverReachesTheStaleWatch) {
  MessageLoop loop;
  auto old_pipe = std::make_unique<Pipe>();
  const int number = old_pipe->read_end();
  int stale_runs = 0;
  int new_runs = 0;
  DescriptorWatch stale =
      loop.WatchDescriptor(SourceLocation::Current(), number, Readiness::kReadable,
                           BindRepeatable([&](Readiness) { ++stale_runs; }));
  old_pipe->Close();
  Pipe new_pipe;
  new_pipe.MoveReadEndTo(number);
  new_pipe.Write();
  loop.WaitForWork(TaskClock::now() + milliseconds(10));
  EXPECT_EQ(stale_runs, 0);

  DescriptorWatch fresh =
      loop.WatchDescriptor(SourceLocation::Current(), number, Readiness::kReadable,
                           BindRepeatable([&](Readiness) { ++new_runs; }));
  EXPECT_FALSE(stale.IsActive());
  EXPECT_FALSE(stale.SetReadiness(Readiness::kReadable | Readiness::kWritable));
  loop.WaitForWork(TaskClock::now() + milliseconds(10));
  // Ending the stale watch must leave the new one's registration alone.
  stale.Stop();
  loop.WaitForWork(TaskClock::now() + milliseconds(10));
  EXPECT_EQ(stale_runs, 0);
  EXPECT_EQ(new_runs, 2);
}

TEST(DescriptorWatchTest, ReadinessCanChangeAndDescriptorsThatCannotBeWatchedAreRefused) {
  MessageLoop loop;
  Pipe pipe;
  std::vector<Readiness> seen;
  auto record = [&seen](Readiness readiness) { seen.push_back(readiness); };
  DescriptorWatch watch = loop.WatchDescriptor(SourceLocation::Current(), pipe.write_end(),
                                               Readiness::kNone, BindRepeatable(record));
  ASSERT_TRUE(watch.IsActive());
  loop.WaitForWork(TaskClock::now() + milliseconds(5));
  EXPECT_TRUE(seen.empty());
  EXPECT_TRUE(watch.SetReadiness(Readiness::kReadable | Readiness::kWritable));
  loop.WaitForWork(TaskClock::now() + milliseconds(5));
  EXPECT_EQ(seen, std::vector<Readiness>{Readiness::kWritable});

  TempFile file;
  ASSERT_TRUE(file.Create());
  const int regular = open(file.path().value().c_str(), O_RDONLY | O_CLOEXEC);
  ASSERT_GE(regular, 0);
  for (const int refused : {-1, regular, 1 << 20}) {
    EXPECT_FALSE(loop.WatchDescriptor(SourceLocation::Current(), refused, Readiness::kReadable,
                                      BindRepeatable(record))
                     .IsActive())
        << refused;
  }
  close(regular);
}

// A paused watch with a deadline: the callback runs once, told kNone, when it has passed; a
// new deadline replaces the old one; a descriptor that is ready uses up the deadline.
TEST(DescriptorWatchTest, DeadlinesRunTheCallbackOnceWithoutReadiness) {
  MessageLoop loop;
  Pipe pipe;
  std::vector<Readiness> seen;
  DescriptorWatch watch = loop.WatchDescriptor(
      SourceLocation::Current(), pipe.read_end(), Readiness::kReadable,
      BindRepeatable([&seen](Readiness readiness) { seen.push_back(readiness); }));
  const auto start = TaskClock::now();
  watch.SetDeadline(start + milliseconds(500));
  watch.SetDeadline(start + milliseconds(20));
  while (seen.empty()) loop.WaitForWork(std::nullopt);
  EXPECT_GE(TaskClock::now() - start, milliseconds(20));
  EXPECT_LT(TaskClock::now() - start, milliseconds(500));
  loop.WaitForWork(TaskClock::now() + milliseconds(30));
  EXPECT_EQ(seen, std::vector<Readiness>{Readiness::kNone});

  watch.SetDeadline(TaskClock::now());
  pipe.Write();
  loop.WaitForWork(std::nullopt);
  loop.WaitForWork(TaskClock::now());
  watch.Stop();
  EXPECT_EQ(seen,
            (std::vector<Readiness>{Readiness::kNone, Readiness::kReadable, Readiness::kReadable}));
}

// The hook runs before every wait: what it writes or posts there is found by that wait.
TEST(DescriptorWatchTest, TheBeforeWaitHookRunsBeforeEveryWait) {
  MessageLoop loop;
  RunLoop run_loop;
  Pipe pipe;
  int hooks = 0;
  bool read_ready = false;
  DescriptorWatch watch = loop.WatchDescriptor(SourceLocation::Current(), pipe.read_end(),
                                               Readiness::kReadable, BindRepeatable([&](Readiness) {
                                                 read_ready = true;
                                                 run_loop.Quit();
                                               }));
  watch.SetBeforeWait(BindRepeatable([&] {
    // First a post that the wait must not sleep through, then the "flush".
    if (++hooks == 1) {
      CurrentThread::PostTask(SourceLocation::Current(), BindRunOnce([] {}));
    } else if (hooks == 2) {
      pipe.Write();
    }
  }));
  run_loop.Run();
  EXPECT_TRUE(read_ready);
  EXPECT_GE(hooks, 2);
}

TEST(DescriptorWatchTest, WatchesGetTheirTurnBetweenTasksThatNeverLetTheLoopWait) {
  MessageLoop loop;
  RunLoop run_loop;
  Pipe pipe;
  pipe.Write();
  std::atomic<bool> done = false;
  DescriptorWatch watch = loop.WatchDescriptor(SourceLocation::Current(), pipe.read_end(),
                                               Readiness::kReadable, BindRepeatable([&](Readiness) {
                                                 done = true;
                                                 run_loop.Quit();
                                               }));
  struct Chain {
    static void Next(std::atomic<bool>* done) {
      if (!*done) CurrentThread::PostTask(SourceLocation::Current(), BindRunOnce(&Next, done));
    }
  };
  Chain::Next(&done);
  run_loop.Run();
  EXPECT_TRUE(done);
}

// A poster that waits for each task to run, then posts the next after a random pause, so that
// posts land before, during and right after the loop enters its wait. A lost wake-up hangs.
TEST(DescriptorWatchTest, APostRacingTheWaitAlwaysEndsIt) {
  MessageLoop loop;
  RunLoop run_loop;
  Pipe idle_pipe;  // A watch that never fires keeps the epoll path in use.
  DescriptorWatch watch =
      loop.WatchDescriptor(SourceLocation::Current(), idle_pipe.read_end(), Readiness::kReadable,
                           BindRepeatable([](Readiness) {}));
  constexpr int kPosts = 2000;
  std::atomic<int> ran = 0;
  std::thread poster([&] {
    std::minstd_rand random(7);
    const std::shared_ptr<TaskPoster> target = loop.task_poster();
    for (int i = 0; i < kPosts; ++i) {
      target->PostTask(SourceLocation::Current(), BindRunOnce([&ran] { ++ran; }));
      while (ran.load() <= i) {
      }
      const auto pause = std::chrono::microseconds(random() % 40);
      const auto until = std::chrono::steady_clock::now() + pause;
      while (std::chrono::steady_clock::now() < until) {
      }
    }
    target->PostTask(SourceLocation::Current(), run_loop.QuitClosure());
  });
  run_loop.Run();
  poster.join();
  EXPECT_EQ(ran, kPosts);
}

}  // namespace
}  // namespace tasks
