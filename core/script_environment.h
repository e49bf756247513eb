// ScriptEnvironment: owns the process's one script-engine isolate and what the engine needs
// before the first script runs: the engine flags (from the --engine-flags switch), the
// runtime's multi-isolate platform with the host's tracing controller, the array-buffer
// allocator, a permanent isolate lock and the main context, which stays entered for the
// environment's whole life. GetIsolate reads the isolate from a process-wide slot between
// construction and destruction.
//
// At most one per process; construct, use and destroy it on the main thread, after the main
// thread's MessageLoop exists and after the process command line is set. The loop's owner
// shuts that loop down and destroys its dropped tasks before it destroys the environment, so
// that tasks which will never run (with the promises and script handles they hold) go while
// the engine still exists; threads that may post to the main thread must have stopped by then.
#pragma once

#include <node.h>
#include <uv.h>
#include <v8.h>

#include <memory>

#include "core/microtasks_runner.h"
#include "platform/script/isolate_holder.h"

namespace host {

class ScriptEnvironment {
 public:
  // The switch whose value goes to the engine's flag parser.
  static constexpr char kEngineFlagsSwitch[] = "engine-flags";

  // `event_loop` is the loop of the runtime environment that will run on the isolate.
  explicit ScriptEnvironment(uv_loop_t* event_loop);
  ScriptEnvironment(const ScriptEnvironment&) = delete;
  ScriptEnvironment& operator=(const ScriptEnvironment&) = delete;
  ~ScriptEnvironment();

  // At the end of the process, once the environment is gone: ends the engine and joins its
  // platform's worker threads; nothing of the engine may run afterwards. Does nothing while an
  // environment lives or when none was ever created.
  static void DisposeEngine();

  // The isolate of the living environment; stops the process when there is none.
  [[nodiscard]] static v8::Isolate* GetIsolate();

  [[nodiscard]] node::MultiIsolatePlatform* platform() const { return platform_; }
  [[nodiscard]] v8::Isolate* isolate() const { return isolate_; }
  // Empty only when the engine could not create the context. Needs an open handle scope.
  [[nodiscard]] v8::Local<v8::Context> context() const { return context_.Get(isolate_); }

  // Runs the microtasks and the runtime's tick queue after every task of this thread's loop.
  // The runtime environment of the context must exist from now on.
  void StartMicrotasksRunner();
  // Deletes the objects registered for exit clean-up, then stops running microtasks.
  void StopMicrotasksRunner();

 private:
  v8::Isolate* CreateIsolate(uv_loop_t* event_loop);

  node::MultiIsolatePlatform* platform_ = nullptr;  // Lives until DisposeEngine.
  v8::Isolate* const isolate_;
  script::IsolateHolder isolate_holder_;
  v8::Locker engine_lock_;
  v8::Global<v8::Context> context_;
  std::unique_ptr<MicrotasksRunner> microtasks_runner_;
};

}  // namespace host
