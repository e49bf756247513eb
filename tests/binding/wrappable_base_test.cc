/*
 * Takes native objects through binding to a script wrapper, lookup from that wrapper, and deletion
 * by hand, by the garbage collector or by the exit clean-up. Widgets are made on the heap, bound
 * with InitWith to an object from NewWrapper, and looked up again with FromWrapper. Their
 * destructor bumps one shared counter, which SetUp clears, so a test can tell a missing deletion
 * from a repeated one. The last test also depends on the order of V8's two weak callback passes.
 */
#include "binding/wrappable_base.h"

#include <gtest/gtest.h>

#include "binding/cleaned_up_at_exit.h"
#include "tests/support/script_test_engine.h"

namespace host {
namespace {

using v8::HandleScope;
using v8::Local;
using v8::Object;

int deletions = 0;

class Widget : public WrappableBase {
 public:
  static constexpr WrappableClass kWrappableClass{"Widget", nullptr};
  ~Widget() override { ++deletions; }
  const WrappableClass* GetWrappableClass() const override { return &kWrappableClass; }
};

// A wrappable that the exit clean-up may also delete.
class ExitWidget : public CleanedUpAtExit, public Widget {};

class WrappableBaseTest : public testing::ScriptTest {
 protected:
  void SetUp() override { deletions = 0; }

  // Builds an object with the given number of internal fields, which is where a native pointer can
  // be kept. The value of `init_source` must be stored as `_init` before InitWith runs, since
  // InitWith looks for the method while binding.
  Local<Object> NewWrapper(int fields, const char* init_source = nullptr) {
    const Local<v8::ObjectTemplate> templ = v8::ObjectTemplate::New(isolate());
    templ->SetInternalFieldCount(fields);
    const Local<Object> wrapper = templ->NewInstance(context()).ToLocalChecked();
    if (init_source != nullptr) {
      EXPECT_TRUE(wrapper
                      ->Set(context(), v8::String::NewFromUtf8Literal(isolate(), "_init"),
                            Run(init_source).ToLocalChecked())
                      .FromMaybe(false));
    }
    return wrapper;
  }
};

TEST_F(WrappableBaseTest, BindsOnceAndRunsTheInitMethodWithTheObjectReachable) {
  SetGlobal("seen", v8::Array::New(isolate()));
  auto* widget = new Widget;
  EXPECT_TRUE(widget->GetWrapper().IsEmpty());
  const Local<Object> wrapper = NewWrapper(1);
  ASSERT_TRUE(wrapper
                  ->Set(context(), v8::String::NewFromUtf8Literal(isolate(), "marker"),
                        v8::Number::New(isolate(), 7))
                  .FromMaybe(false));
  SetGlobal("probe",
            v8::Function::New(context(), [](const v8::FunctionCallbackInfo<v8::Value>& info) {
              info.GetReturnValue().Set(
                  WrappableBase::FromWrapper(info.GetIsolate(), info.This()) != nullptr);
            }).ToLocalChecked());
  // The method records two values while InitWith is still running: 7 shows that `this` is the
  // wrapper, and true shows that the native object can already be found from it.
  ASSERT_TRUE(
      wrapper
          ->Set(context(), v8::String::NewFromUtf8Literal(isolate(), "_init"),
                Run("(function () { seen.push(this.marker, probe.call(this)); })").ToLocalChecked())
          .FromMaybe(false));
  widget->InitWith(isolate(), wrapper);
  EXPECT_EQ(Eval("seen.join()"), "7,true");
  EXPECT_EQ(widget->GetWrapper(), wrapper);
  EXPECT_EQ(WrappableBase::FromWrapperAs<Widget>(isolate(), wrapper), widget);

  // A property of that name that is no function is skipped.
  auto* plain = new Widget;
  plain->InitWith(isolate(), NewWrapper(1, "42"));
  EXPECT_NE(WrappableBase::FromWrapper(isolate(), plain->GetWrapper()), nullptr);
  delete widget;
  delete plain;
}

TEST_F(WrappableBaseTest, ShapesOfObjectsThatAreNoLiveWrapper) {
  auto* widget = new Widget;
  const Local<Object> wrapper = NewWrapper(1);
  widget->InitWith(isolate(), wrapper);
  const Local<Object> two_fields = NewWrapper(2);
  // The pointer is that of a live widget, so what sets this object apart is its second field.
  two_fields->SetAlignedPointerInInternalField(0, widget);
  const Local<Object> forged = NewWrapper(1);
  // One field, as a real wrapper has, but the address is that of an int that was never bound.
  forged->SetAlignedPointerInInternalField(0, &deletions);
  const Local<Object> no_fields = NewWrapper(0);

  EXPECT_EQ(WrappableBase::FromWrapper(isolate(), two_fields), nullptr);
  EXPECT_EQ(WrappableBase::FromWrapper(isolate(), forged), nullptr);
  EXPECT_EQ(WrappableBase::FromWrapper(isolate(), no_fields), nullptr);
  EXPECT_EQ(WrappableBase::FromWrapper(isolate(), v8::Number::New(isolate(), 1)), nullptr);
  EXPECT_TRUE(WrappableBase::IsDestroyed(no_fields));
  EXPECT_FALSE(WrappableBase::IsDestroyed(wrapper));

  delete widget;
  EXPECT_TRUE(WrappableBase::IsDestroyed(wrapper));
  EXPECT_EQ(WrappableBase::FromWrapper(isolate(), wrapper), nullptr);
  EXPECT_EQ(deletions, 1);
}

TEST_F(WrappableBaseTest, CollectionDeletesTheObjectAndAnEarlyDeletionIsNotRepeated) {
  {
    // The local handles end with this scope. While they lived, they would keep the wrappers
    // reachable and nothing could be collected.
    HandleScope scope(isolate());
    (new Widget)->InitWith(isolate(), NewWrapper(1));
    auto* deleted_first = new Widget;
    deleted_first->InitWith(isolate(), NewWrapper(1));
    delete deleted_first;
  }
  EXPECT_EQ(deletions, 1);
  CollectGarbage();
  EXPECT_EQ(deletions, 2);
}

// V8 requires a first-pass callback to reset its handle. The emptied handle also tells the test
// that the first pass has run.
void ForgetCollected(const v8::WeakCallbackInfo<v8::Global<Object>>& info) {
  info.GetParameter()->Reset();
}

// The exit clean-up deletes an object whose wrapper has had its first weak pass only; the
// pending second pass must then leave it alone.
TEST_F(WrappableBaseTest, ExitCleanupBetweenTheWeakPassesDeletesOnce) {
  v8::Global<Object> watch;
  {
    HandleScope scope(isolate());
    auto* widget = new ExitWidget;
    const Local<Object> wrapper = NewWrapper(1);
    widget->InitWith(isolate(), wrapper);
    watch.Reset(isolate(), wrapper);
    watch.SetWeak(&watch, &ForgetCollected, v8::WeakCallbackType::kParameter);
  }
  // A collection that script allocation sets off leaves the second passes to a later task.
  for (int i = 0; i < 1000 && !watch.IsEmpty(); ++i) {
    ASSERT_EQ(Eval("new Array(1e4).fill(0).length"), "10000");
  }
  ASSERT_TRUE(watch.IsEmpty());
  // The wrapper is dead, yet the widget still exists: its deletion waits for the second pass.
  ASSERT_EQ(deletions, 0);
  CleanedUpAtExit::DoCleanup();
  EXPECT_EQ(deletions, 1);
  // Lets the pending second pass run; a count of 2 would mean a second deletion.
  DrainPlatformTasks();
  EXPECT_EQ(deletions, 1);
}

}  // namespace
}  // namespace host
