// The engine's locking facility stays inactive in this executable: nothing here ever creates a
// v8::Locker.
#include <gtest/gtest.h>

#include <thread>
#include <utility>

#include "binding/create_function_template.h"
#include "binding/locker.h"
#include "binding/microtasks_scope.h"
#include "binding/promise.h"
#include "binding/ref_counted_global.h"
#include "binding/script_value_conversion.h"
#include "platform/tasks/callbacks/bind.h"
#include "platform/tasks/loop/main_thread.h"
#include "platform/tasks/loop/message_loop.h"
#include "tests/support/script_test_engine.h"

namespace host {
namespace {

// Runs each test with the scoped microtask policy, under which the engine runs microtasks when the
// outermost scope that allows it closes.
class NoLockerTest : public testing::ScriptTest {
 protected:
  NoLockerTest() : ScriptTest(testing::EngineLocking::kUnlocked) {}
  void SetUp() override {
    ASSERT_FALSE(v8::Locker::IsActive());
    isolate()->SetMicrotasksPolicy(v8::MicrotasksPolicy::kScoped);
  }
  // Undoes SetUp, so that the scoped policy does not outlast the test.
  void TearDown() override { isolate()->SetMicrotasksPolicy(v8::MicrotasksPolicy::kExplicit); }
};

TEST_F(NoLockerTest, LockerTakesNoLock) {
  const Locker locker(isolate());
  EXPECT_FALSE(locker.holds_lock());
  EXPECT_FALSE(v8::Locker::IsActive());
}

TEST_F(NoLockerTest, MicrotasksScopeOwnsAnEngineScopeWhateverTheFlag) {
  for (const MicrotasksScope::Checkpoint checkpoint :
       {MicrotasksScope::Checkpoint::kSkip, MicrotasksScope::Checkpoint::kRun}) {
    {
      const MicrotasksScope scope(isolate(), checkpoint);
      EXPECT_TRUE(scope.owns_engine_scope());
      // A depth of 1 shows that the helper opened exactly one engine scope, for kSkip as well as
      // for kRun.
      EXPECT_EQ(v8::MicrotasksScope::GetCurrentDepth(isolate()), 1);
      // Evaluating the script does not drain the queue, because the scope around it is still open.
      // Setting ran to false first keeps the second round from passing on the first one's result.
      ASSERT_EQ(Eval("globalThis.ran = false; Promise.resolve().then(() => ran = true); 0"), "0");
      EXPECT_EQ(Eval("ran"), "false");
    }
    // Leaving the outermost scope of the kind that runs microtasks runs them.
    EXPECT_EQ(v8::MicrotasksScope::GetCurrentDepth(isolate()), 0);
    EXPECT_EQ(Eval("ran"), "true");
  }
}

TEST_F(NoLockerTest, BoundCallsRunInsideAnEngineMicrotasksScope) {
  // The bound function reports the depth seen during its own call. No scope is open around Eval,
  // so the 1 comes from the call wrapper.
  SetGlobal("depth", CreateFunctionTemplate(isolate(), tasks::BindRepeatable([](v8::Isolate* i) {
                                              return v8::MicrotasksScope::GetCurrentDepth(i);
                                            }))
                         ->GetFunction(context())
                         .ToLocalChecked());
  EXPECT_EQ(Eval("depth()"), "1");
}

TEST_F(NoLockerTest, ScriptFunctionClosuresRunWithoutTheLock) {
  tasks::RepeatableClosure closure;
  // The script's last expression is the arrow function, which becomes a native closure that can be
  // run repeatedly.
  ASSERT_TRUE(ConvertScriptValueToCallback(
      isolate(), Run("globalThis.count = 0; () => ++count").ToLocalChecked(), &closure));
  closure.Run();
  closure.Run();
  EXPECT_EQ(Eval("count"), "2");
}

// With the locking facility inactive nothing is posted: a main-thread loop that never runs
// would otherwise keep the value and the pending promise.
TEST_F(NoLockerTest, WorkerThreadCompletionsActWhereTheyHappen) {
  tasks::MainThread::MarkCurrentThread();
  const tasks::MessageLoop loop;
  v8::Global<v8::Object> probe;
  RefCountedGlobal held;
  {
    // Ends the local handle's life, so that held is the only thing left keeping the object alive.
    const v8::HandleScope scope(isolate());
    const v8::Local<v8::Object> object = v8::Object::New(isolate());
    probe.Reset(isolate(), object);
    // A weak handle does not keep the object alive; it becomes empty once the object is collected.
    probe.SetWeak();
    held = RefCountedGlobal::Create(isolate(), object);
  }
  Promise promise(isolate());
  const v8::Local<v8::Promise> handle = promise.GetHandle();
  // Both values move into the thread, and join() ensures that its work is finished before the main
  // thread looks at the results.
  std::thread([taken = std::move(held), settled = std::move(promise)]() mutable {
    // Overwriting the reference with an empty one releases the object on the worker thread itself.
    taken = RefCountedGlobal();
    Promise::ResolvePromise(std::move(settled));
  }).join();
  EXPECT_EQ(handle->State(), v8::Promise::kFulfilled);
  // The object can be collected only if the worker's release took effect at once, without waiting
  // for the loop.
  CollectGarbage();
  EXPECT_TRUE(probe.IsEmpty());
}

}  // namespace
}  // namespace host
