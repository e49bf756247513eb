/*
 * Runs a message loop on a thread of its own: Start launches the thread and waits until the loop
 * built there hands back its poster and quit closure, and Stop posts that closure and joins.
 */
#include "platform/tasks/loop/task_thread.h"

#include <pthread.h>

#include <future>
#include <utility>

#include "platform/crash/scoped_signal_stack.h"
#include "platform/tasks/logging/check.h"
#include "platform/tasks/logging/source_location.h"
#include "platform/tasks/loop/message_loop.h"
#include "platform/tasks/loop/run_loop.h"

namespace tasks {
namespace {

struct StartedLoop {
  std::shared_ptr<TaskPoster> poster;
  RepeatableClosure quit;
};

}  // namespace

TaskThread::TaskThread(std::string name) : name_(std::move(name)) {}

TaskThread::~TaskThread() { Stop(); }

void TaskThread::Start() {
  // Assigning to a std::thread that is still joinable terminates the process, so a second Start
  // needs a Stop in between.
  TASKS_CHECK(!thread_.joinable());
  std::promise<StartedLoop> started;
  std::future<StartedLoop> ready = started.get_future();
  thread_ = std::thread([this, started = std::move(started)]() mutable {
    const crash::ScopedSignalStack signal_stack;
    // Linux limits thread names to 15 characters.
    pthread_setname_np(pthread_self(), name_.substr(0, 15).c_str());
    MessageLoop loop;
    RunLoop run_loop;
    started.set_value({loop.task_poster(), run_loop.QuitClosure()});
    run_loop.Run();
    loop.Shutdown();
  });
  StartedLoop loop = ready.get();
  poster_ = std::move(loop.poster);
  quit_ = std::move(loop.quit);
}

void TaskThread::Stop() {
  if (!thread_.joinable()) return;
  // Posted rather than called, so the quit takes its turn behind tasks already queued.
  poster_->PostTask(SourceLocation::Current(), RunOnceClosure(quit_));
  thread_.join();
}

}  // namespace tasks
