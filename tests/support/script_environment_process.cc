/*
 * Brings up one script engine with a Node environment on its context, and takes both down again.
 * The first Get runs the constructor on the calling thread, which it marks as the main thread;
 * Shutdown frees things in an order where each part goes before what it depends on.
 */
#include "tests/support/script_environment_process.h"

#include <uv.h>

#include <string>

#include "platform/tasks/loop/main_thread.h"
#include "platform/tasks/strings/command_line.h"

namespace host::testing {

ScriptEnvironmentProcess& ScriptEnvironmentProcess::Get(const char* engine_flags) {
  // The object is never deleted, so no destructor tears the engine down at exit. After Shutdown,
  // Get still returns this same, emptied object.
  static ScriptEnvironmentProcess* const process = new ScriptEnvironmentProcess(engine_flags);
  return *process;
}

void ScriptEnvironmentProcess::Shutdown() {
  environment_->StopMicrotasksRunner();
  // The environment was created from the isolate data, so it is freed first.
  node::FreeEnvironment(runtime_);
  node::FreeIsolateData(isolate_data_);
  // Tasks that will never run may hold script handles: they go while the engine still lives.
  main_loop_->Shutdown();
  main_loop_->DestroyDroppedTasks();
  environment_.reset();
  main_loop_.reset();
}

ScriptEnvironmentProcess::ScriptEnvironmentProcess(const char* engine_flags) {
  tasks::MainThread::MarkCurrentThread();
  const std::string flags = std::string("--engine-flags=") + engine_flags;
  const char* const argv[] = {"apphost_test", flags.c_str()};
  // The engine's flags travel on the command line, which must be set before the ScriptEnvironment
  // is made.
  static_cast<void>(tasks::CommandLine::Init(2, argv));
  environment_ = std::make_unique<ScriptEnvironment>(uv_default_loop());

  // The engine and its platform already exist by now, so Node is told not to set up its own; the
  // existing platform is handed to CreateIsolateData below.
  const auto init = node::InitializeOncePerProcess(
      {"apphost_test"}, {node::ProcessInitializationFlags::kNoInitializeV8,
                         node::ProcessInitializationFlags::kNoInitializeNodeV8Platform,
                         node::ProcessInitializationFlags::kNoDefaultSignalHandling,
                         node::ProcessInitializationFlags::kNoPrintHelpOrVersionOutput});
  const v8::HandleScope scope(isolate());
  isolate_data_ = node::CreateIsolateData(isolate(), uv_default_loop(), environment_->platform());
  runtime_ = node::CreateEnvironment(isolate_data_, environment_->context(), init->args(),
                                     init->exec_args());
  static_cast<void>(node::LoadEnvironment(runtime_, "globalThis.process = process;"));
}

}  // namespace host::testing
