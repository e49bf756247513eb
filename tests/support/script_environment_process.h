// ScriptEnvironmentProcess: the one ScriptEnvironment of a test or benchmark process, with a
// runtime environment on its context, as the host's start-up builds them: the main thread's
// MessageLoop, the engine (flags from `engine_flags`) and the runtime. Made on first use on the
// thread that becomes the main thread; only Shutdown destroys it, in the host's order (exit
// clean-up, runtime environment, the main loop's tasks that will never run, engine, main
// loop). A process that uses it has no other script engine.
#pragma once

#include <node.h>
#include <v8.h>

#include <memory>

#include "core/script_environment.h"
#include "platform/tasks/loop/message_loop.h"

namespace host::testing {

class ScriptEnvironmentProcess {
 public:
  // `engine_flags` is given to the engine on first use only.
  [[nodiscard]] static ScriptEnvironmentProcess& Get(const char* engine_flags = "--expose-gc");

  void Shutdown();

  [[nodiscard]] ScriptEnvironment& environment() { return *environment_; }
  [[nodiscard]] v8::Isolate* isolate() { return environment_->isolate(); }

 private:
  explicit ScriptEnvironmentProcess(const char* engine_flags);

  std::unique_ptr<tasks::MessageLoop> main_loop_ = std::make_unique<tasks::MessageLoop>();
  std::unique_ptr<ScriptEnvironment> environment_;
  node::IsolateData* isolate_data_ = nullptr;
  node::Environment* runtime_ = nullptr;
};

}  // namespace host::testing
