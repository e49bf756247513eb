/*
 * Checks how a native promise settles the script promise it stands for: with which value, at what
 * point relative to microtasks, and on which thread. The fixture marks its thread as the main one
 * and owns a message loop, so settlements from a worker thread arrive as tasks that run only when
 * a test runs the loop. Tests keep a local handle to the script promise, because the native object
 * is often moved away before the outcome is read.
 */
#include "binding/promise.h"

#include <gtest/gtest.h>
#include <v8.h>

#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "platform/tasks/loop/main_thread.h"
#include "platform/tasks/loop/message_loop.h"
#include "platform/tasks/loop/run_loop.h"
#include "tests/support/script_test_engine.h"

namespace host {
namespace {

// A result whose conversion fails, quietly or with an exception.
struct Unconvertible {
  bool throws;
};

}  // namespace
}  // namespace host

template <>
struct script::ValueConverter<host::Unconvertible> {
  static v8::Local<v8::Value> ToScript(v8::Isolate* isolate, const host::Unconvertible& value) {
    if (value.throws) {
      isolate->ThrowException(
          v8::Exception::RangeError(v8::String::NewFromUtf8Literal(isolate, "too big")));
    }
    // The handle is empty in both cases; only the pending exception tells them apart.
    return {};
  }
};

namespace host {
namespace {

using v8::Local;

class PromiseTest : public testing::ScriptTest {
 protected:
  PromiseTest() { tasks::MainThread::MarkCurrentThread(); }

  // "pending", "fulfilled <value>" or "rejected <value>".
  std::string State(Local<v8::Promise> promise) {
    switch (promise->State()) {
      case v8::Promise::kPending:
        return "pending";
      case v8::Promise::kFulfilled:
        return "fulfilled " + testing::ToText(isolate(), promise->Result());
      case v8::Promise::kRejected:
        return "rejected " + testing::ToText(isolate(), promise->Result());
    }
    // Reached only if the engine reported a state outside the three above.
    return "?";
  }

  // Receives the settlement tasks posted from other threads; nothing runs them until a test asks
  // for it.
  tasks::MessageLoop loop_;
};

TEST_F(PromiseTest, SettlesWithEachKindOfValue) {
  struct Case {
    const char* expected;
    // A plain function pointer is enough, since none of the lambdas below captures anything.
    void (*settle)(Promise&);
  };
  const Case cases[] = {
      {"fulfilled undefined", [](Promise& p) { p.Resolve(); }},
      {"fulfilled true", [](Promise& p) { p.Resolve(true); }},
      {"fulfilled naïve", [](Promise& p) { p.Resolve(std::string("naïve")); }},
      {"fulfilled 1,2",
       [](Promise& p) {
         p.Resolve(std::vector<int32_t>{1, 2});
       }},
      {"rejected Error: it failed", [](Promise& p) { p.RejectWithErrorMessage("it failed"); }},
      {"rejected 7", [](Promise& p) { p.Reject(v8::Integer::New(v8::Isolate::GetCurrent(), 7)); }},
      // A failed conversion rejects rather than leaving the script waiting.
      {"rejected RangeError: too big", [](Promise& p) { p.Resolve(Unconvertible{true}); }},
      {"rejected Error: the value could not be converted for the script",
       [](Promise& p) { p.Resolve(Unconvertible{false}); }},
  };
  for (const Case& c : cases) {
    Promise promise(isolate());
    const Local<v8::Promise> handle = promise.GetHandle();
    EXPECT_EQ(State(handle), "pending");
    // Handled, so that the rejections reach no unhandled-rejection report.
    SetGlobal("settled", handle);
    // SetGlobal above exposes the promise so that script can attach this handler before the
    // promise settles.
    ASSERT_EQ(Eval("settled.catch(() => {}); 'ok'"), "ok");
    c.settle(promise);
    EXPECT_EQ(State(handle), c.expected);
  }
}

TEST_F(PromiseTest, RejectionWithEmptyMessageIsAnErrorWithEmptyMessage) {
  Promise promise(isolate());
  SetGlobal("p", promise.GetHandle());
  // Handled before the rejection, so that no rejection is ever left unhandled.
  ASSERT_EQ(Eval("p.catch(e => { globalThis.seen = [e instanceof Error, e.message]; }); 'ok'"),
            "ok");
  promise.RejectWithErrorMessage("");
  isolate()->PerformMicrotaskCheckpoint();
  EXPECT_EQ(Eval("JSON.stringify(seen)"), "[true,\"\"]");
}

TEST_F(PromiseTest, SettlementRunsQueuedMicrotasksFirstAndNotItsOwnReactions) {
  Promise promise(isolate());
  SetGlobal("p", promise.GetHandle());
  ASSERT_EQ(Eval("globalThis.log = []; queueMicrotask(() => log.push('queued'));"
                 "p.then(() => log.push('then')); 'ok'"),
            "ok");
  // Microtasks already waiting run before the promise settles, so 'queued' is logged now. The then
  // reaction joins the queue only on settlement and has to wait for the next checkpoint.
  promise.Resolve();
  EXPECT_EQ(Eval("log.join()"), "queued");
  isolate()->PerformMicrotaskCheckpoint();
  EXPECT_EQ(Eval("log.join()"), "queued,then");
}

TEST_F(PromiseTest, ResolvePromiseSettlesAtOnceOnMainThread) {
  Promise promise(isolate());
  const Local<v8::Promise> handle = promise.GetHandle();
  // On the main thread no loop has to run: the state has changed by the time the call returns.
  Promise::ResolvePromise(std::move(promise));
  EXPECT_EQ(State(handle), "fulfilled undefined");
}

TEST_F(PromiseTest, ResolvePromiseFromWorkerThreadSettlesInMainThreadTask) {
  Promise promise(isolate());
  const Local<v8::Promise> handle = promise.GetHandle();
  std::thread([moved = std::move(promise)]() mutable {
    Promise::ResolvePromise(std::move(moved));
  }).join();
  // The worker has finished, yet it has only posted a task, so the promise stays pending until the
  // loop below runs it.
  EXPECT_EQ(State(handle), "pending");
  tasks::RunLoop().RunUntilIdle();
  EXPECT_EQ(State(handle), "fulfilled undefined");
}

TEST_F(PromiseTest, SettlementTaskThatNeverRunsIsDestroyedOnMainThread) {
  // The promise's own handles show where it is: held by the posted task until the main thread
  // drops that task, never released on the settling thread.
  const auto global_handles = [this] {
    v8::HeapStatistics statistics;
    isolate()->GetHeapStatistics(&statistics);
    return statistics.used_global_handles_size();
  };
  // Taken before the promise exists, as the level the count must return to once the promise's
  // handles are released.
  const std::size_t before = global_handles();
  const v8::HandleScope scope(isolate());
  Promise promise(isolate());
  // This local handle is separate from the promise's own global handles, so the state can still be
  // read after those are gone.
  const Local<v8::Promise> handle = promise.GetHandle();
  const std::size_t held = global_handles();
  ASSERT_GT(held, before);
  std::thread([moved = std::move(promise)]() mutable {
    Promise::ResolvePromise(std::move(moved));
  }).join();
  // The count has not changed: the worker passed the handles on to the task without releasing any.
  EXPECT_EQ(global_handles(), held);
  // Drops the waiting task without running it, which frees the handles here on the main thread and
  // leaves the promise unsettled.
  loop_.Shutdown();
  EXPECT_EQ(global_handles(), before);
  EXPECT_EQ(State(handle), "pending");
}

TEST_F(PromiseTest, MovesLeaveSourceInertAndSelfAssignmentHarmless) {
  Promise first(isolate());
  const Local<v8::Promise> handle = first.GetHandle();
  Promise second(std::move(first));
  EXPECT_TRUE(first.GetResolver().IsEmpty());
  EXPECT_TRUE(first.GetContext().IsEmpty());
  Promise& alias = second;
  // A self-move that cleared the target before taking from the source would lose the promise here.
  second = std::move(alias);
  Promise third(isolate());
  // third gives up the promise it was made with and takes over the one that began in first, so
  // resolving it fulfils the handle taken at the start.
  third = std::move(second);
  third.Resolve(true);
  EXPECT_EQ(State(handle), "fulfilled true");
}

TEST_F(PromiseTest, ResolvedPromiseIsAlreadyFulfilled) {
  EXPECT_EQ(State(Promise::ResolvedPromise(isolate())), "fulfilled undefined");
}

}  // namespace
}  // namespace host
