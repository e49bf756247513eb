/*
 * Checks the small helpers native code uses around engine calls: taking the lock, running
 * microtasks, keeping values alive and throwing errors. The fixture enters the engine with its
 * locking facility active, which decides how the lock and microtask helpers behave here. Scripts
 * leave their traces in globals that Eval reads back.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "binding/error_thrower.h"
#include "binding/locker.h"
#include "binding/microtasks_scope.h"
#include "binding/persistent_handle.h"
#include "tests/support/script_test_engine.h"

namespace host {
namespace {

using v8::Local;
using v8::Value;

class EngineScopesTest : public testing::ScriptTest {
 protected:
  // Queues a microtask that counts its runs in globalThis.ran.
  void QueueCountingMicrotask() {
    // The script ends in 0 so that Eval's result is known, while the queued callback stays pending
    // until something runs a checkpoint.
    ASSERT_EQ(Eval("globalThis.ran = 0; Promise.resolve().then(() => ++globalThis.ran); 0"), "0");
  }
};

TEST_F(EngineScopesTest, LockerTakesTheLockWhileTheFacilityIsActive) {
  ASSERT_TRUE(v8::Locker::IsActive());
  const Locker locker(isolate());
  EXPECT_TRUE(locker.holds_lock());
  EXPECT_TRUE(v8::Locker::IsLocked(isolate()));
}

TEST_F(EngineScopesTest, MicrotasksRunAtConstructionUnlessSkipped) {
  QueueCountingMicrotask();
  {
    const MicrotasksScope scope(isolate(), MicrotasksScope::Checkpoint::kSkip);
    // With the locking facility active the scope holds no engine scope of its own; the flag alone
    // decides whether it runs microtasks.
    EXPECT_FALSE(scope.owns_engine_scope());
    EXPECT_EQ(Eval("ran"), "0");
  }
  EXPECT_EQ(Eval("ran"), "0");
  {
    const MicrotasksScope scope(isolate(), MicrotasksScope::Checkpoint::kRun);
    EXPECT_FALSE(scope.owns_engine_scope());
    EXPECT_EQ(Eval("ran"), "1");
    // Sets ran back to 0 and queues again inside the scope, so a run at destruction would show as
    // 1.
    QueueCountingMicrotask();
  }
  // Nothing runs at destruction.
  EXPECT_EQ(Eval("ran"), "0");
  // Drains the callback queued above, which would otherwise still be pending when the test ends.
  isolate()->PerformMicrotaskCheckpoint();
}

TEST_F(EngineScopesTest, PersistentHandlesCopyAssignAndReset) {
  const Local<Value> value = Run("({name: 'kept'})").ToLocalChecked();
  PersistentHandle handle(isolate(), value);
  PersistentHandle& alias = handle;
  // Assigning a handle to itself must not release the value before copying it.
  handle = alias;
  EXPECT_EQ(handle.Get(), value);

  PersistentHandle copy(handle);
  EXPECT_EQ(copy.Get(), value);
  // Assigning an empty handle clears the value but keeps the isolate, and so does Reset. The
  // original handle is untouched by either.
  copy = PersistentHandle(isolate(), Local<Value>());
  EXPECT_TRUE(copy.IsEmpty());
  EXPECT_EQ(copy.isolate(), isolate());
  copy.Reset();
  EXPECT_EQ(copy.isolate(), isolate());
  EXPECT_EQ(handle.Get(), value);

  std::vector<PersistentHandle> handles;
  for (int i = 0; i < 50; ++i) {
    // Closes in each round, so the locals are gone before the check. Growing the vector also
    // relocates handles already stored, and each must still name its own number.
    v8::HandleScope scope(isolate());
    handles.emplace_back(isolate(), v8::Number::New(isolate(), i));
  }
  CollectGarbage();
  for (int i = 0; i < 50; ++i) EXPECT_EQ(handles[i].Get().As<v8::Number>()->Value(), i);
}

TEST_F(EngineScopesTest, ThrowersMakeErrorsOfTheGivenTextAndKind) {
  // The array has no terminating zero, and the views cover 3 or 4 of its 5 characters, so reading
  // past a view's length would show up as an extra '!'.
  const char text[] = {'b', 'a', 'd', '!', '!'};
  struct Case {
    std::string_view message;
    bool type_error;
    const char* seen;
  } const cases[] = {
      {"", false, "Error|"},
      {std::string_view(text, 3), false, "Error|bad"},
      {std::string_view(text, 4), true, "TypeError|bad!"},
  };
  for (const Case& c : cases) {
    v8::TryCatch try_catch(isolate());
    const ErrorThrower thrower(isolate());
    c.type_error ? thrower.ThrowTypeError(c.message) : thrower.ThrowError(c.message);
    ASSERT_TRUE(try_catch.HasCaught());
    const Local<Value> caught = try_catch.Exception();
    // The caught error is taken out first, then cleared before any further script runs.
    try_catch.Reset();
    SetGlobal("caught", caught);
    EXPECT_EQ(Eval("caught.constructor.name + '|' + caught.message"), c.seen);
    EXPECT_EQ(Eval("caught instanceof TypeError"), c.type_error ? "true" : "false");
  }
}

TEST_F(EngineScopesTest, DefaultThrowerUsesTheIsolateCurrentAtConstruction) {
  const ErrorThrower thrower;
  EXPECT_EQ(thrower.isolate(), isolate());
}

// Once termination has started, a throw would replace the termination exception.
void TerminateThenThrow(const v8::FunctionCallbackInfo<Value>& info) {
  v8::Isolate* isolate = info.GetIsolate();
  isolate->TerminateExecution();
  // TerminateExecution only requests the stop. Calling a script function makes the engine act on
  // it, so that termination is really under way when the throwers run.
  const v8::MaybeLocal<Value> ignored =
      info[0].As<v8::Function>()->Call(isolate->GetCurrentContext(), info.This(), 0, nullptr);
  static_cast<void>(ignored);
  EXPECT_TRUE(isolate->IsExecutionTerminating());
  ErrorThrower(isolate).ThrowError("late");
  ErrorThrower(isolate).ThrowTypeError("late");
}

TEST_F(EngineScopesTest, NothingIsThrownWhileTheEngineTerminates) {
  SetGlobal("terminateThenThrow",
            v8::Function::New(context(), &TerminateThenThrow).ToLocalChecked());
  {
    v8::TryCatch try_catch(isolate());
    EXPECT_TRUE(Run("terminateThenThrow(() => 1)").IsEmpty());
    // Had either "late" error replaced the termination, this would be false.
    EXPECT_TRUE(try_catch.HasTerminated());
  }
  // Needed before any script can run in this isolate again.
  isolate()->CancelTerminateExecution();
  EXPECT_EQ(Eval("1 + 1"), "2");
}

}  // namespace
}  // namespace host
