/*
 * Exercises a task loop that belongs to one thread: posting, delays, observers, waits, quitting
 * and shutdown. Tasks enter through a poster that other threads may use and that can outlive the
 * loop; a RunLoop or a direct RunReadyTask then runs them on the loop's thread. Two rules recur. A
 * post, wake or quit from another thread must end a blocked wait, and a task that never runs must
 * still have its bound arguments destroyed, on the loop thread as long as the loop exists.
 */
#include "platform/tasks/loop/message_loop.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <future>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/tasks/callbacks/bind.h"
#include "platform/tasks/loop/current_thread.h"
#include "platform/tasks/loop/main_thread.h"
#include "platform/tasks/loop/run_loop.h"
#include "platform/tasks/loop/task_observer.h"
#include "platform/tasks/loop/task_thread.h"

namespace tasks {
namespace {

using std::chrono::milliseconds;

// A bound argument that records on which thread it was destroyed.
class DestroyedOn {
 public:
  explicit DestroyedOn(std::promise<std::thread::id>* destroyed) : destroyed_(destroyed) {}
  // A promise accepts one value, so the object must be destroyed exactly once; a second set_value
  // would throw out of the destructor and end the process.
  ~DestroyedOn() { destroyed_->set_value(std::this_thread::get_id()); }

 private:
  std::promise<std::thread::id>* destroyed_;
};

// Takes the pointer by reference, so ownership stays with the bound task and the argument dies
// when the task is destroyed.
void NeverRuns(const std::unique_ptr<DestroyedOn>&) { ADD_FAILURE() << "a dropped task ran"; }

TEST(MessageLoopTest, RunsTasksPostedFromOtherThreadsOnItsOwnThread) {
  MessageLoop loop;
  // Receives no loop as an argument and works with the one of the current thread, so the
  // MessageLoop has to be created first.
  RunLoop run_loop;
  TaskThread worker("worker");
  worker.Start();

  std::vector<int> order;
  const std::thread::id loop_thread = std::this_thread::get_id();
  const std::shared_ptr<TaskPoster> back = loop.task_poster();
  worker.task_poster()->PostTask(
      SourceLocation::Current(), BindRunOnce([&] {
        EXPECT_FALSE(back->RunsTasksInCurrentSequence());
        for (int i = 0; i < 3; ++i) {
          back->PostTask(SourceLocation::Current(), BindRunOnce([&order, i, loop_thread] {
                           EXPECT_EQ(std::this_thread::get_id(), loop_thread);
                           order.push_back(i);
                         }));
        }
        // Posted last from the same thread, so it runs after the three pushes, and the vector is
        // complete when Run returns.
        back->PostTask(SourceLocation::Current(), run_loop.QuitClosure());
      }));
  run_loop.Run();
  EXPECT_EQ(order, (std::vector<int>{0, 1, 2}));
  EXPECT_TRUE(loop.task_poster()->RunsTasksInCurrentSequence());
}

TEST(MessageLoopTest, DelayedTasksRunByDueTimeThenPostOrder) {
  MessageLoop loop;
  RunLoop run_loop;
  std::vector<int> order;
  auto record = [&order](int value) { order.push_back(value); };
  const std::shared_ptr<TaskPoster>& poster = loop.task_poster();
  // The delays are posted as 30, 10, 20, so the expected order can only come from sorting by due
  // time.
  poster->PostDelayedTask(SourceLocation::Current(), BindRunOnce(record, 30), milliseconds(30));
  poster->PostDelayedTask(SourceLocation::Current(), BindRunOnce(record, 10), milliseconds(10));
  poster->PostDelayedTask(SourceLocation::Current(), BindRunOnce(record, 20), milliseconds(20));
  poster->PostTask(SourceLocation::Current(), BindRunOnce(record, 0));
  // A negative delay counts as due at once. The task still runs after 0, which was posted earlier,
  // and before the one due at 10 ms.
  poster->PostDelayedTask(SourceLocation::Current(), BindRunOnce(record, 1), milliseconds(-5));
  // Due after all the recorded tasks, so none of them is cut off by the quit.
  poster->PostDelayedTask(SourceLocation::Current(), run_loop.QuitClosure(), milliseconds(40));

  const auto start = TaskClock::now();
  run_loop.Run();
  EXPECT_GE(TaskClock::now() - start, milliseconds(40));
  EXPECT_EQ(order, (std::vector<int>{0, 1, 10, 20, 30}));
}

TEST(MessageLoopTest, RunUntilIdleRunsDueTasksAndTheirFollowUpsOnly) {
  MessageLoop loop;
  int runs = 0;
  loop.task_poster()->PostTask(SourceLocation::Current(), BindRunOnce([&runs] {
                                 ++runs;
                                 // Posted while the loop is already running. RunUntilIdle must
                                 // pick it up as well, which makes the count 2; running the
                                 // one-hour task too would make it 102.
                                 CurrentThread::PostTask(SourceLocation::Current(),
                                                         BindRunOnce([&runs] { ++runs; }));
                               }));
  loop.task_poster()->PostDelayedTask(SourceLocation::Current(),
                                      BindRunOnce([&runs] { runs += 100; }), std::chrono::hours(1));
  RunLoop().RunUntilIdle();
  EXPECT_EQ(runs, 2);
  // Idle means that nothing is due now; the task an hour away is still pending, as its run time
  // shows.
  EXPECT_TRUE(loop.IsIdle());
  EXPECT_TRUE(loop.NextDelayedRunTime().has_value());
}

// Writes one entry before and one after each task to a log that the tasks share, so the log shows
// how the calls interleave. The log is borrowed and must outlive the observer.
class RecordingObserver final : public TaskObserver {
 public:
  RecordingObserver(std::vector<std::string>* log, std::string name)
      : log_(log), name_(std::move(name)) {}
  void WillRunTask(const PendingTask& task) override {
    log_->push_back(name_ + " before " + std::to_string(task.posted_from.line()));
  }
  void DidRunTask(const PendingTask&) override {
    log_->push_back(name_ + " after");
    // Unregisters from inside the notification, while the loop is still going through its
    // observers.
    if (remove_from_ != nullptr) remove_from_->RemoveTaskObserver(this);
  }
  // Null keeps the observer registered.
  MessageLoop* remove_from_ = nullptr;

 private:
  std::vector<std::string>* log_;
  std::string name_;
};

TEST(MessageLoopTest, ObserversSurroundEveryTaskAndMayRemoveThemselves) {
  MessageLoop loop;
  std::vector<std::string> log;
  RecordingObserver once(&log, "once");
  RecordingObserver always(&log, "always");
  once.remove_from_ = &loop;
  loop.AddTaskObserver(&once);
  loop.AddTaskObserver(&always);

  // The fixed line number 7 makes the "before 7" entries independent of where this code stands in
  // the file.
  const SourceLocation here(__func__, __FILE__, 7);
  loop.task_poster()->PostTask(here, BindRunOnce([&log] { log.push_back("task 1"); }));
  loop.task_poster()->PostTask(here, BindRunOnce([&log] { log.push_back("task 2"); }));
  RunLoop().RunUntilIdle();
  // The observers are declared after the loop and so are destroyed before it; the one still
  // registered is taken out first, or the loop would be left with a dangling pointer.
  loop.RemoveTaskObserver(&always);

  // Observers are called in the order they were added, both before and after a task. "always
  // after" must still follow "once after" for task 1: removing the first observer during the
  // notification may not skip the second.
  EXPECT_EQ(
      log, (std::vector<std::string>{"once before 7", "always before 7", "task 1", "once after",
                                     "always after", "always before 7", "task 2", "always after"}));
}

TEST(MessageLoopTest, IdleWaitEndsAtTheDeadlineOnWakeOrOnAPostFromAnotherThread) {
  MessageLoop loop;
  const auto start = TaskClock::now();
  // The loop has no tasks, so only the deadline can end this wait.
  loop.WaitForWork(start + milliseconds(20));
  EXPECT_GE(TaskClock::now() - start, milliseconds(20));

  // Atomic because the post that sets off the hook is made on another thread.
  std::atomic<int> hook_calls = 0;
  loop.SetWakeUpHook(BindRepeatable([&hook_calls] { ++hook_calls; }));
  std::thread poster([&loop] {
    std::this_thread::sleep_for(milliseconds(10));
    loop.task_poster()->PostTask(SourceLocation::Current(), BindRunOnce([] {}));
  });
  loop.WaitForWork(std::nullopt);  // Only the post can end this wait.
  poster.join();
  // WaitForWork only reports that work has come. The posted task is still queued until
  // RunReadyTask runs it.
  EXPECT_FALSE(loop.IsIdle());
  EXPECT_EQ(hook_calls, 1);
  EXPECT_TRUE(loop.RunReadyTask());

  // The wake can come before the wait has begun, so the loop must remember it; without a deadline,
  // a forgotten wake would block here for good. It brings no task, so the loop is idle afterwards.
  std::thread waker([&loop] { loop.Wake(); });
  loop.WaitForWork(std::nullopt);
  waker.join();
  EXPECT_TRUE(loop.IsIdle());
}

// A fallback quit far later than the other thread's: a quit that failed to wake the wait
// shows as the fallback having run, not as a hang.
TEST(MessageLoopTest, QuitFromAnotherThreadEndsRun) {
  MessageLoop loop;
  RunLoop run_loop;
  bool fallback_ran = false;
  loop.task_poster()->PostDelayedTask(SourceLocation::Current(), BindRunOnce([&] {
                                        fallback_ran = true;
                                        run_loop.Quit();
                                      }),
                                      std::chrono::seconds(20));
  std::atomic<bool> quit_sent = false;
  // The closure is made on the loop thread before the new thread starts, and that thread uses only
  // its own copy.
  std::thread quitter([&quit_sent, quit = run_loop.QuitClosure()] {
    std::this_thread::sleep_for(milliseconds(10));
    // Set before the quit is sent, so a Run that ended for some other reason could be seen by the
    // flag still being false.
    quit_sent = true;
    quit.Run();
  });
  const auto start = TaskClock::now();
  run_loop.Run();
  const auto waited = TaskClock::now() - start;
  quitter.join();
  EXPECT_TRUE(quit_sent);
  EXPECT_FALSE(fallback_ran);
  // The limit lies between the quit after about 10 ms and the fallback after 20 s, with wide room
  // on both sides for a slow machine.
  EXPECT_LT(waited, std::chrono::seconds(10));
}

// Posts must wake the wait also when it would otherwise last until a far delayed task.
TEST(MessageLoopTest, PostFromAnotherThreadEndsAWaitForAFarDelayedTask) {
  MessageLoop loop;
  loop.task_poster()->PostDelayedTask(SourceLocation::Current(), BindRunOnce([] {}),
                                      std::chrono::hours(1));
  bool posted_ran = false;
  std::thread poster([&loop, &posted_ran] {
    std::this_thread::sleep_for(milliseconds(10));
    loop.task_poster()->PostTask(SourceLocation::Current(),
                                 BindRunOnce([&posted_ran] { posted_ran = true; }));
  });
  // The test's own deadline only turns a missed wake-up into a failure instead of a hang.
  const auto start = TaskClock::now();
  loop.WaitForWork(start + std::chrono::seconds(20));
  const auto waited = TaskClock::now() - start;
  poster.join();
  EXPECT_LT(waited, std::chrono::seconds(10));
  EXPECT_FALSE(loop.IsIdle());
  // Runs the task just posted, not the older one that is due in an hour; the loop is then idle
  // again although that one remains.
  EXPECT_TRUE(loop.RunReadyTask());
  EXPECT_TRUE(posted_ran);
  EXPECT_TRUE(loop.IsIdle());
}

// The loop thread quits, shuts its loop down and waits; the test thread then posts, and
// the loop thread destroys the loop.
TEST(MessageLoopTest, TaskPostedAfterShutdownIsDestroyedOnTheLoopThread) {
  // Each promise marks one step between the two threads: the poster is handed over, the loop is
  // shut down, the late post has been made, and the queued task has been destroyed.
  std::promise<std::shared_ptr<TaskPoster>> poster_ready;
  std::promise<void> shut_down;
  std::promise<void> posted;
  std::promise<std::thread::id> queued_destroyed;
  std::thread loop_thread([&] {
    MessageLoop loop;
    RunLoop run_loop;
    // The quit is first in the queue, so Run returns with the second task still waiting, and it is
    // left to Shutdown to destroy it.
    loop.task_poster()->PostTask(SourceLocation::Current(), run_loop.QuitClosure());
    loop.task_poster()->PostTask(
        SourceLocation::Current(),
        BindRunOnce(&NeverRuns, std::make_unique<DestroyedOn>(&queued_destroyed)));
    poster_ready.set_value(loop.task_poster());
    run_loop.Run();
    loop.Shutdown();
    shut_down.set_value();
    // Keeps the loop alive but shut down until the test thread has made its refused post.
    posted.get_future().wait();
  });
  // Read before the join, after which the thread object no longer has this id.
  const std::thread::id loop_id = loop_thread.get_id();
  const std::shared_ptr<TaskPoster> poster = poster_ready.get_future().get();
  shut_down.get_future().wait();
  EXPECT_EQ(queued_destroyed.get_future().get(), loop_id);

  std::promise<std::thread::id> refused_destroyed;
  std::future<std::thread::id> refused = refused_destroyed.get_future();
  // The post is refused, yet the task is not destroyed here: it passes to the loop thread, which
  // destroys it when the loop goes away.
  EXPECT_FALSE(
      poster->PostTask(SourceLocation::Current(),
                       BindRunOnce(&NeverRuns, std::make_unique<DestroyedOn>(&refused_destroyed))));
  // Lets the loop thread leave its function and destroy the loop; the get below waits for the task
  // to go with it.
  posted.set_value();
  EXPECT_EQ(refused.get(), loop_id);
  loop_thread.join();

  // The loop is gone: the task is destroyed in the post call itself.
  std::promise<std::thread::id> late_destroyed;
  EXPECT_FALSE(
      poster->PostTask(SourceLocation::Current(),
                       BindRunOnce(&NeverRuns, std::make_unique<DestroyedOn>(&late_destroyed))));
  EXPECT_EQ(late_destroyed.get_future().get(), std::this_thread::get_id());
}

TEST(MessageLoopTest, QueuedTasksAreDestroyedOnTheLoopThreadWithTheLoop) {
  TaskThread worker("worker");
  worker.Start();
  // Read while the worker runs, for comparison after Stop has ended it.
  const std::thread::id worker_id = worker.thread_id();
  std::promise<std::thread::id> destroyed;
  std::future<std::thread::id> destroyed_on = destroyed.get_future();
  // An hour's delay makes sure that the task is still queued when Stop is called.
  worker.task_poster()->PostDelayedTask(
      SourceLocation::Current(), BindRunOnce(&NeverRuns, std::make_unique<DestroyedOn>(&destroyed)),
      std::chrono::hours(1));
  worker.Stop();
  EXPECT_EQ(destroyed_on.get(), worker_id);
  EXPECT_FALSE(worker.task_poster()->PostTask(SourceLocation::Current(), BindRunOnce([] {})));
}

TEST(MainThreadTest, OnlyTheMarkedThreadIsMainAndPostsReachItsLoop) {
  MainThread::MarkCurrentThread();
  // Marking the same thread twice is allowed and changes nothing.
  MainThread::MarkCurrentThread();
  EXPECT_TRUE(MainThread::IsCurrent());
  // Marking alone gives no poster, so posts are refused until the thread has a loop.
  EXPECT_EQ(MainThread::GetTaskPoster(), nullptr);
  EXPECT_FALSE(MainThread::PostTask(SourceLocation::Current(), BindRunOnce([] {})));

  MessageLoop loop;
  // Creating a loop on the marked thread is enough; no separate registration is needed.
  EXPECT_EQ(MainThread::GetTaskPoster(), loop.task_poster());
  RunLoop run_loop;
  bool ran_on_main = false;
  std::thread other([&] {
    EXPECT_FALSE(MainThread::IsCurrent());
    MainThread::PostTask(SourceLocation::Current(), BindRunOnce([&] {
                           // Written on the main thread inside Run and read there after it, so a
                           // plain bool is enough.
                           ran_on_main = MainThread::IsCurrent();
                           run_loop.Quit();
                         }));
  });
  run_loop.Run();
  other.join();
  EXPECT_TRUE(ran_on_main);
}

}  // namespace
}  // namespace tasks
