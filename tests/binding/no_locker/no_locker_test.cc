// The engine's locking facility stays inactive in this executable: nothing here ever creates a
// v8::Locker.
#include <gtest/gtest.h>

#include "binding/create_function_template.h"
#include "binding/locker.h"
#include "binding/microtasks_scope.h"
#include "binding/script_value_conversion.h"
#include "platform/tasks/bind.h"
#include "tests/support/script_test_engine.h"

namespace host {
namespace {

class NoLockerTest : public testing::ScriptTest {
 protected:
  NoLockerTest() : ScriptTest(testing::EngineLocking::kUnlocked) {}
  void SetUp() override {
    ASSERT_FALSE(v8::Locker::IsActive());
    isolate()->SetMicrotasksPolicy(v8::MicrotasksPolicy::kScoped);
  }
  void TearDown() override { isolate()->SetMicrotasksPolicy(v8::MicrotasksPolicy::kExplicit); }
};

TEST_F(NoLockerTest, LockerTakesNoLock) {
  const Locker locker(isolate());
  EXPECT_FALSE(locker.holds_lock());
  EXPECT_FALSE(v8::Locker::IsActive());
}

TEST_F(NoLockerTest, MicrotasksScopeOwnsAnEngineScopeWhateverTheFlag) {
  for (bool skip : {true, false}) {
    {
      const MicrotasksScope scope(isolate(), skip);
      EXPECT_TRUE(scope.owns_engine_scope());
      EXPECT_EQ(v8::MicrotasksScope::GetCurrentDepth(isolate()), 1);
      ASSERT_EQ(Eval("globalThis.ran = false; Promise.resolve().then(() => ran = true); 0"), "0");
      EXPECT_EQ(Eval("ran"), "false");
    }
    // Leaving the outermost scope of the kind that runs microtasks runs them.
    EXPECT_EQ(v8::MicrotasksScope::GetCurrentDepth(isolate()), 0);
    EXPECT_EQ(Eval("ran"), "true");
  }
}

TEST_F(NoLockerTest, BoundCallsRunInsideAnEngineMicrotasksScope) {
  SetGlobal("depth", CreateFunctionTemplate(isolate(), tasks::BindRepeatable([](v8::Isolate* i) {
                                              return v8::MicrotasksScope::GetCurrentDepth(i);
                                            }))
                         ->GetFunction(context())
                         .ToLocalChecked());
  EXPECT_EQ(Eval("depth()"), "1");
}

TEST_F(NoLockerTest, ScriptFunctionClosuresRunWithoutTheLock) {
  tasks::RepeatableClosure closure;
  ASSERT_TRUE(ConvertScriptValueToCallback(
      isolate(), Run("globalThis.count = 0; () => ++count").ToLocalChecked(), &closure));
  closure.Run();
  closure.Run();
  EXPECT_EQ(Eval("count"), "2");
}

}  // namespace
}  // namespace host
