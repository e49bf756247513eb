#include "platform/content/main/content_main.h"

#include <memory>

#include "platform/content/main/content_threads.h"
#include "platform/tasks/logging/check.h"
#include "platform/tasks/loop/main_thread.h"
#include "platform/tasks/loop/message_loop.h"
#include "platform/tasks/loop/run_loop.h"

namespace content {
namespace {

int* g_result_code = nullptr;

}  // namespace

void SetResultCode(int code) {
  TASKS_CHECK(g_result_code);
  *g_result_code = code;
}

int ContentMain(const MainParameters& parameters, MainDelegate& delegate) {
  tasks::MainThread::MarkCurrentThread();
  tasks::MessageLoop main_loop;
  int result_code = 0;
  g_result_code = &result_code;

  std::unique_ptr<MainParts> parts;
  delegate.ApplicationServicesFactory(&parts, parameters);
  TASKS_CHECK(parts);

  // Every stage runs once even when an earlier one failed, so the parts can rely on the
  // order; a failure only keeps the main loop from running.
  int start_code = parts->OnEarlyStart();
  parts->OnEarlyStartDone();
  parts->OnToolkitStart();
  const int threads_code = parts->OnThreadsStarting();
  if (start_code == 0) start_code = threads_code;
  ContentThreads::StartAll();
  parts->OnThreadsStarted();
  parts->OnMainLoopPreparing();
  const int loop_code = parts->OnMainLoopStarting();
  if (start_code == 0) start_code = loop_code;
  {
    tasks::RunLoop run_loop;
    parts->OnMainLoopRun(run_loop);
    if (start_code == 0) {
      run_loop.Run();
    } else {
      result_code = start_code;
    }
  }
  // Tasks that will never run may hold script handles: they go while the engine still lives.
  main_loop.Shutdown();
  parts->OnMainLoopEnded();
  ContentThreads::StopAll();
  parts->OnThreadsStopped();
  main_loop.DestroyDroppedTasks();
  parts.reset();
  main_loop.DestroyDroppedTasks();

  g_result_code = nullptr;
  return result_code;
}

}  // namespace content
