// A thread that exists only once something is posted to it, and that finishes its posted work
// before it is joined.
#include "platform/tasks/loop/lazy_task_thread.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "platform/tasks/callbacks/bind.h"
#include "platform/tasks/logging/source_location.h"
#include "tests/support/thread_names.h"

namespace tasks {
namespace {

using host::testing::ThreadsNamed;

TEST(LazyTaskThreadTest, StartsOnTheFirstPostAndRunsTasksInOrderBeforeItStops) {
  auto thread = std::make_shared<LazyTaskThread>("lazy writer");
  EXPECT_EQ(ThreadsNamed("lazy writer"), 0);
  EXPECT_FALSE(thread->RunsTasksInCurrentSequence());

  std::vector<int> order;
  // Both vectors are filled on the task thread and read here only after Stop, which makes a lock
  // unnecessary.
  std::vector<bool> on_its_own_thread;
  for (int i = 0; i < 3; ++i) {
    EXPECT_TRUE(thread->PostTask(
        SourceLocation::Current(),
        BindRunOnce(
            [](LazyTaskThread* thread, std::vector<int>* order, std::vector<bool>* own,
               std::thread::id poster, int i) {
              // True only if the thread's own sequence check and the raw thread ids agree that the
              // task runs away from the poster.
              own->push_back(thread->RunsTasksInCurrentSequence() &&
                             std::this_thread::get_id() != poster);
              order->push_back(i);
            },
            thread.get(), &order, &on_its_own_thread, std::this_thread::get_id(), i)));
    if (i == 0) {
      // Checked right after the first post, so the post itself must have started the thread.
      EXPECT_EQ(ThreadsNamed("lazy writer"), 1);
    }
  }
  EXPECT_FALSE(thread->RunsTasksInCurrentSequence());
  // Stop has to let the three queued tasks finish; if it dropped them, the order would come out
  // shorter than 0, 1, 2.
  thread->Stop();
  EXPECT_EQ(order, (std::vector<int>{0, 1, 2}));
  EXPECT_EQ(on_its_own_thread, (std::vector<bool>{true, true, true}));
  EXPECT_EQ(ThreadsNamed("lazy writer"), 0);

  bool ran = false;
  // A post after Stop is refused and its task never runs, not even when Stop is called a second
  // time.
  EXPECT_FALSE(thread->PostTask(SourceLocation::Current(),
                                BindRunOnce([](bool* ran) { *ran = true; }, &ran)));
  thread->Stop();
  EXPECT_FALSE(ran);
}

TEST(LazyTaskThreadTest, NeverPostedNeverStarts) {
  {
    // The inner scope ends the object's life before the last count, so destruction after an
    // explicit Stop is covered too.
    LazyTaskThread thread("idle writer");
    thread.Stop();
    EXPECT_EQ(ThreadsNamed("idle writer"), 0);
    EXPECT_FALSE(thread.PostTask(SourceLocation::Current(), BindRunOnce([] {})));
  }
  EXPECT_EQ(ThreadsNamed("idle writer"), 0);
}

}  // namespace
}  // namespace tasks
