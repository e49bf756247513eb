/*
 * Exercises the script environment inside a real engine and Node runtime: its isolate and flags,
 * its tracing, the draining of script queues between main-thread tasks, and its teardown. The
 * fixture's tests share one environment obtained from EngineProcess, run script through Eval and
 * read the results back as text. Since that environment is shared, StartMicrotasksRunner is called
 * by each test that needs it, and script globals set in one test remain for the next. Tests that
 * end the process, or need one without an environment, run in child processes.
 */
#include "core/script_environment.h"

#include <gtest/gtest.h>
#include <node.h>
#include <uv.h>
#include <v8.h>

#include <cstdio>
#include <memory>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "binding/cleaned_up_at_exit.h"
#include "binding/promise.h"
#include "binding/ref_counted_global.h"
#include "platform/script/string_conversion.h"
#include "platform/tasks/callbacks/bind.h"
#include "platform/tasks/loop/main_thread.h"
#include "platform/tasks/loop/run_loop.h"
#include "platform/tasks/pool/thread_pool.h"
#include "platform/tasks/tracing/trace_log.h"
#include "tests/support/script_environment_process.h"

namespace host {
namespace {

using v8::Local;

// The one script environment of this process, as the host's start-up builds it.
using EngineProcess = testing::ScriptEnvironmentProcess;

class ScriptEnvironmentTest : public ::testing::Test {
 protected:
  ScriptEnvironmentTest() : process_(EngineProcess::Get()), isolate_(process_.isolate()) {}

  // Opens its own handle scope, so that it also works from a posted task, and copies the result
  // into a plain string before the scope closes. Failures come back as marker text, which makes a
  // comparison fail with something readable.
  std::string Eval(const std::string& source) {
    const v8::HandleScope scope(isolate_);
    const Local<v8::Context> context = isolate_->GetCurrentContext();
    Local<v8::Script> script;
    Local<v8::Value> result;
    // The order of the two conditions matters: a script that does not compile leaves nothing to
    // run.
    if (!v8::Script::Compile(context, script::StringToScript(isolate_, source)).ToLocal(&script) ||
        !script->Run(context).ToLocal(&result)) {
      return "<threw>";
    }
    std::string text;
    if (!script::ScriptStringToUtf8(isolate_, result->ToString(context).ToLocalChecked(), &text))
      return "<not text>";
    return text;
  }

  EngineProcess& process_;
  v8::Isolate* isolate_;
};

TEST_F(ScriptEnvironmentTest, OwnsLockedIsolateWithEnteredContextAndEngineFlags) {
  EXPECT_EQ(ScriptEnvironment::GetIsolate(), isolate_);
  EXPECT_TRUE(v8::Locker::IsLocked(isolate_));
  EXPECT_EQ(v8::Isolate::GetCurrent(), isolate_);
  const v8::HandleScope scope(isolate_);
  EXPECT_EQ(isolate_->GetCurrentContext(), process_.environment().context());
  // The gc function is a global only when the engine was started with the flag that exposes it, so
  // this shows that the flags arrived.
  EXPECT_EQ(Eval("typeof gc"), "function");
  // Script requires a new array to be all zeros. This one has 1 << 20 = 1,048,576 bytes, each of
  // them checked, so memory handed out uncleared would show.
  EXPECT_EQ(Eval("new Uint8Array(1 << 20).every(byte => byte === 0)"), "true");
}

TEST_F(ScriptEnvironmentTest, EngineAndRuntimeTraceIntoTheHostsTraceLog) {
  v8::TracingController* const engine = process_.environment().platform()->GetTracingController();
  EXPECT_EQ(node::GetTracingController(), engine);
  // Both sides are pointers, so this checks that the engine reads the very flag that the host's
  // log switches.
  EXPECT_EQ(engine->GetCategoryGroupEnabled("v8"),
            tasks::TraceLog::GetInstance().GetCategoryEnabledFlag("v8"));
}

TEST_F(ScriptEnvironmentTest, MicrotasksAndTickQueueRunAfterEveryMainThreadTask) {
  process_.environment().StartMicrotasksRunner();
  Eval("globalThis.order = [];");
  // Queues a promise callback, then a tick callback, then records the label directly. The label
  // comes first because it is written while the script runs, and Node runs ticks before promise
  // callbacks, so "a" gives a, a-tick, a-then.
  const auto enqueue = [this](const char* label) {
    Eval(std::string("Promise.resolve().then(() => order.push('") + label +
         "-then')); process.nextTick(() => order.push('" + label + "-tick')); order.push('" +
         label + "');");
  };
  tasks::MainThread::PostTask(tasks::SourceLocation::Current(),
                              tasks::BindRunOnce([&enqueue] { enqueue("a"); }));
  tasks::MainThread::PostTask(tasks::SourceLocation::Current(),
                              tasks::BindRunOnce([&enqueue] { enqueue("b"); }));
  tasks::RunLoop().RunUntilIdle();
  // Draining only once at the end would put "b" straight after "a". Having a-tick and a-then
  // before "b" shows that the queues are emptied after each task.
  EXPECT_EQ(Eval("order.join()"), "a,a-tick,a-then,b,b-tick,b-then");
}

TEST_F(ScriptEnvironmentTest, PromiseSettledFromPoolThreadRunsThenOnMainThread) {
  process_.environment().StartMicrotasksRunner();
  const v8::HandleScope scope(isolate_);
  Promise promise(isolate_);
  // Publishing the promise as the global "work" lets the script below attach its callback before
  // the promise is settled.
  ASSERT_TRUE(isolate_->GetCurrentContext()
                  ->Global()
                  ->Set(isolate_->GetCurrentContext(), script::StringToScript(isolate_, "work"),
                        promise.GetHandle())
                  .FromMaybe(false));
  ASSERT_EQ(
      Eval("globalThis.seen = [];"
           "work.then(() => { seen.push('then'); process.nextTick(() => seen.push('tick')); });"
           "'ok'"),
      "ok");
  tasks::RunLoop run_loop;
  tasks::ThreadPool::Shared().PostTask(tasks::SourceLocation::Current(),
                                       tasks::BindRunOnce(
                                           [](Promise settled, tasks::RepeatableClosure quit) {
                                             // The promise was moved into this task, so the pool
                                             // thread owns it and gives it up by settling it.
                                             Promise::ResolvePromise(std::move(settled));
                                             // Quitting goes through the main thread's queue,
                                             // behind the settling task. Run directly from here,
                                             // it could end the loop before the callback had been
                                             // called.
                                             tasks::MainThread::PostTask(
                                                 tasks::SourceLocation::Current(), std::move(quit));
                                           },
                                           std::move(promise), run_loop.QuitClosure()));
  run_loop.Run();
  // The settling task ran first; both queues were drained before the quit task.
  EXPECT_EQ(Eval("seen.join()"), "then,tick");
}

// Records, in deletion order, whether the engine was usable from its destructor.
class ExitCleaned final : public CleanedUpAtExit {
 public:
  ExitCleaned(std::string name, std::vector<std::string>* log)
      : name_(std::move(name)), log_(log) {}
  ~ExitCleaned() override {
    // Uses the static accessor on purpose: it stops the process once the environment is gone, so a
    // destructor that ran too late could not go unnoticed.
    v8::Isolate* const isolate = ScriptEnvironment::GetIsolate();
    const v8::HandleScope scope(isolate);
    const Local<v8::Context> context = isolate->GetCurrentContext();
    // The runtime environment is still up: its process object answers.
    const Local<v8::Script> script =
        v8::Script::Compile(context, script::StringToScript(isolate, "typeof process.nextTick"))
            .ToLocalChecked();
    std::string answer;
    static_cast<void>(
        script::ScriptStringToUtf8(isolate, script->Run(context).ToLocalChecked(), &answer));
    // Builds one line per object, such as "newer locked function", where the last word is the type
    // that script reports for process.nextTick.
    log_->push_back(name_ + (v8::Locker::IsLocked(isolate) ? " locked " : " unlocked ") + answer);
  }

 private:
  std::string name_;
  std::vector<std::string>* log_;
};

// Shutdown ends the engine, so it runs in a child process of its own.
TEST(ScriptEnvironmentShutdownDeathTest, ExitCleanupRunsFirstAndIsolateIsGoneAfterTeardown) {
  // In this style the child starts the test program anew instead of continuing from a fork, which
  // would carry over only the calling thread.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  // The test does not delete the two objects; Shutdown does, and the expected text wants the newer
  // one first. The final GetIsolate call supplies the death that the macro needs, and its message
  // proves that the isolate is gone.
  EXPECT_DEATH(
      {
        EngineProcess& process = EngineProcess::Get();
        process.environment().StartMicrotasksRunner();
        std::vector<std::string> log;
        new ExitCleaned("older", &log);
        new ExitCleaned("newer", &log);
        // A promise and a script handle left in main-thread tasks that will never run.
        {
          const v8::HandleScope scope(process.isolate());
          Promise pending(process.isolate());
          RefCountedGlobal held =
              RefCountedGlobal::Create(process.isolate(), v8::Object::New(process.isolate()));
          std::thread([&pending, &held] {
            // Settling the promise and dropping the handle away from the main thread leaves both
            // to main-thread tasks. No loop runs afterwards, so teardown has to cope with script
            // references held by tasks still in the queue. Joining keeps the two locals alive for
            // as long as the thread uses them.
            Promise::ResolvePromise(std::move(pending));
            held = RefCountedGlobal();
          }).join();
        }
        process.Shutdown();
        for (const std::string& line : log) std::fprintf(stderr, "%s\n", line.c_str());
        static_cast<void>(ScriptEnvironment::GetIsolate());
      },
      "newer locked function\nolder locked function\n.*no script environment exists");
}

TEST(ScriptEnvironmentDeathTest, GetIsolateStopsProcessBeforeCreation) {
  // The restarted child runs this test alone, so no environment made by the other tests exists
  // there.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_DEATH(static_cast<void>(ScriptEnvironment::GetIsolate()), "no script environment exists");
}

}  // namespace
}  // namespace host
