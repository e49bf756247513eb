// MainParts: what the host plugs into the content engine's main to drive its main process.
// ContentMain calls each stage once, on the main thread, in the order of the declarations
// below: early start, toolkit, threads, main loop, shutdown. Created by the delegate's
// ApplicationServicesFactory and deleted by ContentMain after the last stage.
#pragma once

namespace tasks {
class RunLoop;
}

namespace content {

class MainParts {
 public:
  MainParts() = default;
  MainParts(const MainParts&) = delete;
  MainParts& operator=(const MainParts&) = delete;
  virtual ~MainParts() = default;

  // Stages that return a result code stop the start-up when it is not 0: the main loop is
  // then skipped, and the code becomes the process's result.
  virtual int OnEarlyStart() = 0;
  virtual void OnEarlyStartDone() = 0;
  virtual void OnToolkitStart() = 0;
  virtual int OnThreadsStarting() = 0;
  virtual void OnThreadsStarted() = 0;
  virtual void OnMainLoopPreparing() = 0;
  virtual int OnMainLoopStarting() = 0;
  // `run_loop` is the main loop that is about to run; its quit closure ends it.
  virtual void OnMainLoopRun(tasks::RunLoop& run_loop) = 0;
  virtual void OnMainLoopEnded() = 0;
  virtual void OnThreadsStopped() = 0;
};

}  // namespace content
