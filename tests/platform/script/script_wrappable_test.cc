#include "platform/script/script_wrappable.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/script/class_template_builder.h"
#include "tests/support/script_test_engine.h"

namespace script {
namespace {

using v8::HandleScope;
using v8::Local;
using v8::Object;

int counter_deletions = 0;

// A free function bound as a method: its first parameter is the receiver, not an argument.
std::string Describe(Local<Object> self, std::string text) {
  // A plain {} has no internal fields, so the count tells a wrapper from any other receiver used
  // in these tests.
  return text + (self->InternalFieldCount() == ScriptWrappable::kFieldCount ? " on a wrapper"
                                                                            : " elsewhere");
}

class Counter : public ScriptWrappable {
 public:
  // GetWrapperTypeInfo hands out the address of this one object for the whole class. Its name is
  // what script sees as constructor.name.
  static constexpr WrapperTypeInfo kWrapperTypeInfo{"Counter"};

  ~Counter() override { ++counter_deletions; }
  const WrapperTypeInfo* GetWrapperTypeInfo() const override { return &kWrapperTypeInfo; }

  int32_t Add(int32_t amount) { return total_ += amount; }
  int32_t total() const { return total_; }
  void set_total(int32_t total) { total_ = total; }
  // Takes another counter; only a Counter may come in.
  int32_t AddFrom(Counter* other) { return total_ += other->total_; }

 protected:
  Local<v8::ObjectTemplate> BuildTemplate(v8::Isolate* isolate,
                                          Local<v8::ObjectTemplate> templ) override {
    // The functions are template arguments, so their signatures decide which script arguments are
    // fetched and converted. For a member function the receiver is checked as well, and errors
    // call it index 0; the first script argument is index 1.
    return ClassTemplateBuilder(isolate, templ)
        .SetMethod<&Counter::Add>("add")
        .SetMethod<&Counter::AddFrom>("addFrom")
        .SetMethod<&Describe>("describe")
        .SetProperty<&Counter::total, &Counter::set_total>("total")
        .Build();
  }

 private:
  int32_t total_ = 0;
};

// Same layout as Counter, another class.
class Impostor : public ScriptWrappable {
 public:
  static constexpr WrapperTypeInfo kWrapperTypeInfo{"Impostor"};
  const WrapperTypeInfo* GetWrapperTypeInfo() const override { return &kWrapperTypeInfo; }
};

class ScriptWrappableTest : public host::testing::ScriptTest {
 protected:
  // The count is shared by the whole process, so deletions in an earlier test would otherwise be
  // included.
  void SetUp() override { counter_deletions = 0; }

  Local<Object> Wrap(ScriptWrappable* object) {
    return object->GetWrapper(isolate()).ToLocalChecked();
  }
};

TEST_F(ScriptWrappableTest, MethodsAndPropertiesReachTheObject) {
  // The script global keeps the wrapper alive, so no collection deletes the counter before the
  // explicit delete at the end.
  auto* counter = new Counter;
  SetGlobal("counter", Wrap(counter));
  EXPECT_EQ(Eval("counter.add(2); counter.add(3)"), "5");
  EXPECT_EQ(Eval("counter.total = 10; counter.total"), "10");
  EXPECT_EQ(Eval("counter.constructor.name"), "Counter");
  // Asking again returns the same wrapper, so script sees one identity for each object.
  EXPECT_EQ(counter->GetWrapper(isolate()).ToLocalChecked(), Wrap(counter));
  EXPECT_EQ(ScriptWrappable::Unwrap<Counter>(Wrap(counter)), counter);
  EXPECT_EQ(ScriptWrappable::Unwrap<Impostor>(Wrap(counter)), nullptr);
  delete counter;
}

TEST_F(ScriptWrappableTest, WrongReceiversAndArgumentsThrowBeforeTheMethodRuns) {
  auto* counter = new Counter;
  auto* impostor = new Impostor;
  SetGlobal("counter", Wrap(counter));
  SetGlobal("impostor", Wrap(impostor));
  struct Case {
    const char* source;
    const char* result;
  } const cases[] = {
      {"counter.add()", "threw TypeError: Missing argument at index 1: expected a 32-bit integer"},
      {"counter.add('2')",
       "threw TypeError: Cannot convert the argument at index 1: expected a 32-bit integer"},
      {"counter.add(1.5)",
       "threw TypeError: Cannot convert the argument at index 1: expected a 32-bit integer"},
      {"counter.add.call(impostor, 1)", "threw TypeError: Cannot convert the argument at index 0"},
      {"counter.add.call({}, 1)", "threw TypeError: Cannot convert the argument at index 0"},
      // An instance that a script makes from the class's constructor has unset fields.
      {"counter.add.call(new counter.constructor(), 1)",
       "threw TypeError: Cannot convert the argument at index 0"},
      // Engine objects with as many internal fields as a wrapper, which keep them elsewhere
      // than plain API objects do, and objects with none.
      {"counter.describe.call(new ArrayBuffer(8), 'called')", "called on a wrapper"},
      {"counter.add.call(new ArrayBuffer(8), 1)",
       "threw TypeError: Cannot convert the argument at index 0"},
      {"counter.add.call(new Uint8Array(8), 1)",
       "threw TypeError: Cannot convert the argument at index 0"},
      {"counter.add.call(process.env, 1)",
       "threw TypeError: Cannot convert the argument at index 0"},
      {"counter.add.call(undefined, 1)", "threw TypeError: Cannot convert the argument at index 0"},
      {"counter.add.call(7, 1)", "threw TypeError: Cannot convert the argument at index 0"},
      {"counter.addFrom(new ArrayBuffer(8))",
       "threw TypeError: Cannot convert the argument at index 1"},
      {"counter.addFrom(impostor)", "threw TypeError: Cannot convert the argument at index 1"},
      {"counter.addFrom({})", "threw TypeError: Cannot convert the argument at index 1"},
      {"new counter.add(1)", "threw TypeError: counter.add is not a constructor"},
      {"counter.add(4, 'extra')", "4"},
      {"counter.addFrom(counter)", "8"},
      {"counter.describe('called')", "called on a wrapper"},
      {"counter.describe.call({}, 'called')", "called elsewhere"},
  };
  for (const Case& c : cases) EXPECT_EQ(Eval(c.source), c.result) << c.source;
  EXPECT_EQ(counter->total(), 8);
  delete counter;
  delete impostor;
}

TEST_F(ScriptWrappableTest, CollectedWrapperDeletesItsObjectOnce) {
  {
    // Once this scope closes no handle holds the wrapper, so the collection can take it and the
    // counter with it.
    HandleScope scope(isolate());
    Wrap(new Counter);
  }
  CollectGarbage();
  EXPECT_EQ(counter_deletions, 1);
}

TEST_F(ScriptWrappableTest, ObjectDeletedFirstLeavesAWrapperThatUnwrapsToNull) {
  auto* counter = new Counter;
  SetGlobal("counter", Wrap(counter));
  // Script still holds the wrapper here, so the next call must fail its receiver check instead of
  // reaching the deleted counter.
  delete counter;
  EXPECT_EQ(counter_deletions, 1);
  EXPECT_EQ(Eval("counter.add(1)"), "threw TypeError: Cannot convert the argument at index 0");
  // Dropping the last reference lets the wrapper be collected; the count has to stay at 1 because
  // its object is already gone.
  EXPECT_EQ(Eval("counter = null"), "null");
  CollectGarbage();
  EXPECT_EQ(counter_deletions, 1);
}

// Deleting the object after the wrapper's first weak pass and before its second (as the exit
// clean-up may) disarms the second pass. A collection that script allocation sets off runs the
// second passes later, as a task of the platform, which leaves that window open.
void ForgetCollected(const v8::WeakCallbackInfo<v8::Global<Object>>& info) {
  // V8 requires a first-pass callback to reset its handle. The empty handle also tells the test
  // that the first pass has run.
  info.GetParameter()->Reset();
}

TEST_F(ScriptWrappableTest, ObjectDeletedBetweenTheWeakPassesIsDeletedOnce) {
  auto* counter = new Counter;
  v8::Global<Object> watch;
  {
    HandleScope scope(isolate());
    watch.Reset(isolate(), Wrap(counter));
    watch.SetWeak(&watch, &ForgetCollected, v8::WeakCallbackType::kParameter);
  }
  // Fills arrays until allocation itself sets off a collection that clears the watch; the limit
  // turns a collection that never comes into a failure below. CollectGarbage would not do, since
  // the object is already deleted when it returns, as CollectedWrapperDeletesItsObjectOnce shows.
  for (int i = 0; i < 1000 && !watch.IsEmpty(); ++i) {
    ASSERT_EQ(Eval("new Array(1e4).fill(0).length"), "10000");
  }
  ASSERT_TRUE(watch.IsEmpty());
  // A count of 0 proves that the second pass is still pending, so the counter is alive and may be
  // deleted by hand.
  ASSERT_EQ(counter_deletions, 0);
  delete counter;
  // Runs the pending second pass, which must find nothing left to delete.
  DrainPlatformTasks();
  EXPECT_EQ(counter_deletions, 1);
}

}  // namespace
}  // namespace script
