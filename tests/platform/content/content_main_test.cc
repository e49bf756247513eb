// Drives ContentMain with recording main parts: the stage order, the main loop and the
// engine's own thread.
#include "platform/content/main/content_main.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "platform/content/main/content_threads.h"
#include "platform/tasks/callbacks/bind.h"
#include "platform/tasks/loop/main_thread.h"
#include "platform/tasks/loop/run_loop.h"

namespace content {
namespace {

// Owned by the test and held by reference in the parts, so it can still be read after ContentMain
// has destroyed them. The entries of stages and io_running pair up by index, because Note appends
// one to each.
struct Record {
  std::vector<std::string> stages;
  std::vector<bool> io_running;
  bool all_on_main_thread = true;
  bool loop_task_ran = false;
  bool deleted = false;
};

class RecordingParts final : public MainParts {
 public:
  // The code is what OnMainLoopStarting returns: 0 lets the main loop run, another value makes the
  // start fail.
  RecordingParts(Record& record, int failing_stage_code)
      : record_(record), failing_stage_code_(failing_stage_code) {}
  ~RecordingParts() override { record_.deleted = true; }

  int OnEarlyStart() override { return Note("early"); }
  void OnEarlyStartDone() override { Note("early-done"); }
  void OnToolkitStart() override { Note("toolkit"); }
  int OnThreadsStarting() override { return Note("threads-starting"); }
  void OnThreadsStarted() override { Note("threads-started"); }
  void OnMainLoopPreparing() override { Note("loop-preparing"); }
  // Notes the stage first, so a failing start still shows up in the record.
  int OnMainLoopStarting() override {
    Note("loop-starting");
    return failing_stage_code_;
  }
  void OnMainLoopRun(tasks::RunLoop& run_loop) override {
    Note("loop-run");
    // The loop runs posted work until its quit closure runs.
    tasks::MainThread::PostTask(tasks::SourceLocation::Current(),
                                tasks::BindRunOnce(
                                    [](Record* record, tasks::RepeatableClosure quit) {
                                      // The result code is set before the loop quits, and
                                      // ContentMain returns it once shutdown is done.
                                      record->loop_task_ran = true;
                                      SetResultCode(42);
                                      quit.Run();
                                    },
                                    &record_, run_loop.QuitClosure()));
  }
  void OnMainLoopEnded() override { Note("loop-ended"); }
  void OnThreadsStopped() override { Note("threads-stopped"); }

 private:
  // Samples the state at the moment a stage runs. It returns 0, the success code, so that the
  // hooks with an int result can return it directly.
  int Note(const char* stage) {
    record_.stages.push_back(stage);
    record_.io_running.push_back(ContentThreads::IsRunning(kIoThreadIdentifier));
    // The flag starts true and is only ever cleared, so one stage on another thread is enough to
    // fail the check.
    if (!tasks::MainThread::IsCurrent()) record_.all_on_main_thread = false;
    return 0;
  }

  Record& record_;
  const int failing_stage_code_;
};

class RecordingDelegate final : public MainDelegate {
 public:
  RecordingDelegate(Record& record, int failing_stage_code)
      : record_(record), failing_stage_code_(failing_stage_code) {}
  void ApplicationServicesFactory(std::unique_ptr<MainParts>* owner,
                                  const MainParameters& parameters) override {
    // Copied out because the test reads it after ContentMain returns; the initial -1 would show
    // that this hook never ran.
    argc = parameters.argc;
    *owner = std::make_unique<RecordingParts>(record_, failing_stage_code_);
  }
  int argc = -1;

 private:
  Record& record_;
  const int failing_stage_code_;
};

// The io list in the first test follows these positions, so a stage added here needs an entry
// there as well.
const std::vector<std::string> kStageOrder = {
    "early",          "early-done",    "toolkit",  "threads-starting", "threads-started",
    "loop-preparing", "loop-starting", "loop-run", "loop-ended",       "threads-stopped"};

TEST(ContentMainTest, RunsEveryStageOnceInOrderAroundTheMainLoop) {
  Record record;
  RecordingDelegate delegate(record, 0);
  const char* argv[] = {"apphost", "app.js"};
  const int result = ContentMain(MainParameters{2, argv}, delegate);

  EXPECT_EQ(delegate.argc, 2);
  EXPECT_EQ(record.stages, kStageOrder);
  EXPECT_TRUE(record.all_on_main_thread);
  EXPECT_TRUE(record.loop_task_ran);
  EXPECT_TRUE(record.deleted);
  EXPECT_EQ(result, 42);
  // The I/O thread runs from after the thread-preparation stage to before the last stage.
  const std::vector<bool> io = {false, false, false, false, true, true, true, true, true, false};
  // The first true is at index 4, "threads-started", and the false at index 9 is
  // "threads-stopped", so the thread is already gone when that hook runs.
  EXPECT_EQ(record.io_running, io);
  EXPECT_FALSE(ContentThreads::IsRunning(kIoThreadIdentifier));
}

TEST(ContentMainTest, FailedStartStageSkipsTheLoopButStillShutsDown) {
  Record record;
  RecordingDelegate delegate(record, 5);
  EXPECT_EQ(ContentMain(MainParameters{}, delegate), 5);
  // The list still includes "loop-run": the hook is called after a failed start too, but the task
  // it posts is not run. That is why the check on loop_task_ran, not the stage list, shows that
  // the loop was skipped.
  EXPECT_EQ(record.stages, kStageOrder);
  EXPECT_FALSE(record.loop_task_ran);
  EXPECT_TRUE(record.deleted);
}

// The I/O thread takes posts only between StartAll and StopAll, runs them on a thread of its
// own (started by the first post), and runs a post made before StopAll before it ends.
TEST(ContentThreadsTest, PostsRunOnTheIoThreadOnlyWhileItRuns) {
  EXPECT_FALSE(ContentThreads::PostTask(kIoThreadIdentifier, tasks::SourceLocation::Current(),
                                        tasks::BindRunOnce([] {})));
  ContentThreads::StartAll();
  // A default id stands for no thread, so a value that differs from it later proves that a task
  // ran.
  std::thread::id ran_on;
  for (int i = 0; i < 2; ++i) {
    EXPECT_TRUE(ContentThreads::PostTask(
        kIoThreadIdentifier, tasks::SourceLocation::Current(),
        tasks::BindRunOnce([&ran_on] { ran_on = std::this_thread::get_id(); })));
  }
  // An identifier just past the I/O thread's is refused even while the threads run.
  EXPECT_FALSE(ContentThreads::PostTask(kIoThreadIdentifier + 1, tasks::SourceLocation::Current(),
                                        tasks::BindRunOnce([] {})));
  // Both tasks write ran_on from the I/O thread. Reading it below without a lock depends on
  // StopAll having waited for them.
  ContentThreads::StopAll();
  EXPECT_NE(ran_on, std::thread::id());
  EXPECT_NE(ran_on, std::this_thread::get_id());
  EXPECT_FALSE(ContentThreads::IsRunning(kIoThreadIdentifier));
  EXPECT_FALSE(ContentThreads::PostTask(kIoThreadIdentifier, tasks::SourceLocation::Current(),
                                        tasks::BindRunOnce([] {})));
}

}  // namespace
}  // namespace content
