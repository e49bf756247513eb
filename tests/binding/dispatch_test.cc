/*
 * Calls C++ functions from script and checks how the binding layer converts arguments, checks
 * receivers, passes on exceptions and frees closures. Small native classes stand for wrapped
 * objects; Bind and Wrap turn callbacks and objects into script values, which SetGlobal makes
 * reachable by name. Eval then gives the outcome as text, with an exception shown as "threw" and
 * its message. Two counters are shared between tests: the run counter is cleared before each test,
 * while the count of deleted shapes only grows and has to be compared as a difference.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "binding/construct_with_factory.h"
#include "binding/create_function_template.h"
#include "binding/error_thrower.h"
#include "binding/function_callback_record.h"
#include "binding/wrappable_base.h"
#include "platform/script/script_wrappable.h"
#include "platform/tasks/callbacks/bind.h"
#include "tests/support/script_test_engine.h"

namespace host {
namespace {

using v8::FunctionTemplate;
using v8::HandleScope;
using v8::Local;

// Root of a two-class chain. The second member of kWrappableClass names the parent class, and null
// means that there is none.
class Shape : public WrappableBase {
 public:
  ~Shape() override { ++deleted; }
  // Counts Square objects too, since their destruction runs this base destructor. No test resets
  // it.
  static inline int deleted = 0;
  static constexpr WrappableClass kWrappableClass{"Shape", nullptr};
  const WrappableClass* GetWrappableClass() const override { return &kWrappableClass; }
  // Changes the size in place and returns the new one, so the results of repeated calls build on
  // each other.
  double Scale(double factor) { return size_ *= factor; }
  double size_ = 2;
};

// A derived class with its own class record, used to show that a function taking a Shape accepts
// it. Without the override it would report itself as a plain Shape.
class Square : public Shape {
 public:
  static constexpr WrappableClass kWrappableClass{"Square", &Shape::kWrappableClass};
  const WrappableClass* GetWrappableClass() const override { return &kWrappableClass; }
};

// Shares only the base with Shape but also holds one double. A receiver cast without a check could
// therefore change volume_ as if it were a size, which the tests look for.
class Sound : public WrappableBase {
 public:
  static constexpr WrappableClass kWrappableClass{"Sound", nullptr};
  const WrappableClass* GetWrappableClass() const override { return &kWrappableClass; }
  double volume_ = 5;
};

// A class of the binding library's own wrappable family.
class Note : public script::ScriptWrappable {
 public:
  static constexpr script::WrapperTypeInfo kWrapperTypeInfo{"Note"};
  const script::WrapperTypeInfo* GetWrapperTypeInfo() const override { return &kWrapperTypeInfo; }
  double pitch_ = 440;
};

double Add(double a, double b) { return a + b; }
double Pitch(Note* note) { return note->pitch_; }
std::string Describe(v8::Isolate* isolate, ErrorThrower thrower, script::CallArguments* args,
                     std::string text) {
  const bool same = isolate == thrower.isolate() && isolate == args->isolate();
  return text + (same ? " same isolate" : " other isolate");
}
// An empty handle, which the script must see as undefined.
Local<v8::Value> Nothing() { return {}; }
double Scale(Shape* shape, double factor) { return shape->Scale(factor); }
double Louder(Sound* sound, Shape* shape) { return sound->volume_ += shape->size_; }
// Leaves an exception pending and returns normally, as a native method does; the script sees the
// throw only after the return.
void RaiseAndReturn(v8::Isolate* isolate) {
  ErrorThrower(isolate).ThrowError("raised by the method");
}

int runs = 0;
void CountRun(double) { ++runs; }

class DispatchTest : public testing::ScriptTest {
 protected:
  void SetUp() override { runs = 0; }

  // With the default flags of 0 the receiver is not checked. ToLocalChecked ends the process on an
  // empty result, so a failed set-up cannot pass unnoticed.
  template <typename Signature>
  void Bind(const char* name, tasks::RepeatableCallback<Signature> callback, uint32_t flags = 0) {
    SetGlobal(name, CreateFunctionTemplate(isolate(), std::move(callback), flags)
                        ->GetFunction(context())
                        .ToLocalChecked());
  }

  // A wrapper for `object` whose method "scale" is Scale bound with the receiver first.
  template <typename T>
  Local<v8::Object> Wrap(T* object) {
    // Each call makes a new template, so even two objects of one class do not share it. The object
    // stays with the caller, who deletes it.
    const Local<FunctionTemplate> constructor = FunctionTemplate::New(isolate());
    // V8 fixes the number of internal fields when an instance is created, so this has to come
    // before NewInstance.
    constructor->InstanceTemplate()->SetInternalFieldCount(1);
    constructor->PrototypeTemplate()->Set(
        isolate(), "scale",
        CreateFunctionTemplate(isolate(), tasks::BindRepeatable(&Scale), HolderIsFirstArgument));
    const Local<v8::Object> wrapper =
        constructor->InstanceTemplate()->NewInstance(context()).ToLocalChecked();
    object->InitWith(isolate(), wrapper);
    return wrapper;
  }
};

TEST_F(DispatchTest, ConvertsArgumentsAndResults) {
  Bind("add", tasks::BindRepeatable(&Add));
  Bind("describe", tasks::BindRepeatable(&Describe));
  Bind("nothing", tasks::BindRepeatable(&Nothing));
  Bind("louder", tasks::BindRepeatable(&Louder));
  auto* square = new Square;
  auto* sound = new Sound;
  SetGlobal("square", Wrap(square));
  SetGlobal("sound", Wrap(sound));
  // Positions in the messages count from 1. Strings are not turned into numbers, and surplus
  // arguments are ignored. The sum with 2 ** 31 gives 2147483648.5 - 2147483648 = 0.5, which a
  // conversion through a 32-bit integer would lose.
  struct Case {
    const char* source;
    const char* result;
  } const cases[] = {
      {"add(2, 3.5)", "5.5"},
      {"add(2, 3, 'extra')", "5"},
      {"Object.is(add(-0, -0), -0)", "true"},
      {"add(2 ** 31, 0.5) + add(-(2 ** 31), 0)", "0.5"},
      {"add(NaN, 1)", "NaN"},
      // The isolate, the thrower and the record take no script argument.
      {"describe('text')", "text same isolate"},
      {"typeof nothing()", "undefined"},
      {"add(1)", "threw TypeError: Missing argument at index 2: expected a number"},
      {"add('1', 2)", "threw TypeError: Cannot convert the argument at index 1: expected a number"},
      // Every holder is built: both failures throw, the script sees the last.
      {"add('1', '2')",
       "threw TypeError: Cannot convert the argument at index 2: expected a number"},
      {"square.scale(3)", "6"},
      {"louder(sound, square)", "11"},
      // A parameter of another class is refused, never cast.
      {"louder(square, square)", "threw TypeError: Cannot convert the argument at index 1"},
      {"louder(sound, sound)", "threw TypeError: Cannot convert the argument at index 2"},
      {"louder(sound, {})", "threw TypeError: Cannot convert the argument at index 2"},
  };
  // The order of the rows matters because they share the objects: scale(3) takes the size from 2
  // to 6, and louder then gives 5 + 6 = 11.
  for (const Case& c : cases) EXPECT_EQ(Eval(c.source), c.result) << c.source;
  delete square;
  delete sound;
}

TEST_F(DispatchTest, ReceiverMustBeALiveObjectOfTheMethodsClass) {
  auto* shape = new Shape;
  auto* sound = new Sound;
  SetGlobal("shape", Wrap(shape));
  SetGlobal("sound", Wrap(sound));
  SetGlobal("processObject", Run("process").ToLocalChecked());
  const std::string refused =
      "threw TypeError: Object has been destroyed or is not of the method's class";
  EXPECT_EQ(Eval("shape.scale(2)"), "4");
  EXPECT_EQ(Eval("shape.scale.call(sound, 2)"), refused);
  EXPECT_EQ(Eval("shape.scale.call({}, 2)"), refused);
  EXPECT_EQ(Eval("shape.scale.call(new Map(), 2)"), refused);
  // The process object carries an internal field of the runtime's own.
  EXPECT_EQ(Eval("shape.scale.call(processObject, 2)"), refused);
  // Still the initial value, so the refused call did not treat the Sound as a Shape and double a
  // number in it.
  EXPECT_EQ(sound->volume_, 5);

  auto* note = new Note;
  SetGlobal("note", note->GetWrapper(isolate()).ToLocalChecked());
  Bind("pitch", tasks::BindRepeatable(&Pitch), HolderIsFirstArgument);
  EXPECT_EQ(Eval("pitch.call(note)"), "440");
  // The shape must still be alive here, so that the refusal is due to its class and not to its
  // destruction; it is deleted only further down.
  EXPECT_EQ(Eval("pitch.call(shape)"), refused);
  // The script keeps the wrapper after the native object is gone, and a call on it must be refused
  // and not reach freed memory.
  delete note;
  EXPECT_EQ(Eval("pitch.call(note)"), refused);

  delete shape;
  EXPECT_EQ(Eval("shape.scale(2)"), refused);
  delete sound;
}

TEST_F(DispatchTest, DestroyedReceiverStopsTheCallBeforeAnyConversion) {
  auto* shape = new Shape;
  SetGlobal("shape", Wrap(shape));
  // The callback takes no pointer to a wrapped class, so no argument conversion could reject the
  // receiver. The refusals below come from the flag alone.
  Bind("count", tasks::BindRepeatable([](v8::Isolate*, double) { ++runs; }), HolderIsFirstArgument);
  Bind("countUnchecked", tasks::BindRepeatable([](v8::Isolate*, double) { ++runs; }));
  const std::string refused =
      "threw TypeError: Object has been destroyed or is not of the method's class";
  EXPECT_EQ(Eval("count.call(shape, 1)"), "undefined");
  // Objects without internal fields count as destroyed.
  EXPECT_EQ(Eval("count.call({}, 1)"), refused);
  EXPECT_EQ(Eval("count.call(7, 1)"), refused);
  delete shape;
  EXPECT_EQ(Eval("count.call(shape, 1)"), refused);
  // Without the flag the receiver is not checked.
  EXPECT_EQ(Eval("countUnchecked.call(shape, 1)"), "undefined");
  // One run from the first call of count and one from countUnchecked; the three refused calls
  // never reached the callback.
  EXPECT_EQ(runs, 2);
}

TEST_F(DispatchTest, ExceptionOfTheMethodReachesTheScript) {
  Bind("raise", tasks::BindRepeatable(&RaiseAndReturn));
  EXPECT_EQ(Eval("raise()"), "threw Error: raised by the method");
  Bind("count", tasks::BindRepeatable(&CountRun));
  EXPECT_EQ(Eval("count()"), "threw TypeError: Missing argument at index 1: expected a number");
  // A failed conversion stops the call before the function is entered.
  EXPECT_EQ(runs, 0);
}

// Reports its own destruction through a counter that the test owns and that has to outlive it.
// Held by shared_ptr, it is counted once however often the callback is copied.
struct Tracked {
  explicit Tracked(int* deletions) : deletions(deletions) {}
  ~Tracked() { ++*deletions; }
  int* deletions;
};

// Counts the call before it reads the argument, so calls shows that the function was entered even
// if the reading fails.
void Record(const std::shared_ptr<Tracked>&, int* calls, script::CallArguments* args) {
  ++*calls;
  std::string text;
  if (args->GetNext(&text)) args->Return(text + "!");
}

TEST_F(DispatchTest, OneTimeFunctionRunsOnceAndReleasesItsClosure) {
  int deletions = 0;
  int calls = 0;
  SetGlobal(
      "once",
      CreateFunctionFromCallback(
          isolate(), tasks::BindRepeatable(&Record, std::make_shared<Tracked>(&deletions), &calls),
          FunctionCalls::kOnce)
          .ToLocalChecked());
  EXPECT_EQ(Eval("once('hi')"), "hi!");
  // The function is still reachable as a global, so the closure was released by the call itself
  // and not by garbage collection.
  EXPECT_EQ(deletions, 1);
  EXPECT_EQ(Eval("once('again')"), "threw TypeError: This function can only be called once");
  EXPECT_EQ(calls, 1);
}

TEST_F(DispatchTest, FunctionStateIsOutOfScriptReach) {
  int deletions = 0;
  int calls = 0;
  // Replacing the function-binding method or planting keys on Object.prototype changes nothing.
  ASSERT_EQ(Eval("Function.prototype.bind = () => () => 'forged';"
                 "Object.prototype.called = undefined; Object.prototype.once = false; 0"),
            "0");
  // Both functions are made after the tampering, so a creation that went through the script's own
  // bind method would give 'forged'.
  SetGlobal(
      "once",
      CreateFunctionFromCallback(
          isolate(), tasks::BindRepeatable(&Record, std::make_shared<Tracked>(&deletions), &calls),
          FunctionCalls::kOnce)
          .ToLocalChecked());
  SetGlobal(
      "many",
      CreateFunctionFromCallback(
          isolate(), tasks::BindRepeatable(&Record, std::make_shared<Tracked>(&deletions), &calls),
          FunctionCalls::kAny)
          .ToLocalChecked());
  EXPECT_EQ(Eval("once('a')"), "a!");
  EXPECT_EQ(Eval("once('b')"), "threw TypeError: This function can only be called once");
  EXPECT_EQ(Eval("many('c') + many('d')"), "c!d!");
  // The calls with a, c and d; the second call of once was refused before it reached Record.
  EXPECT_EQ(calls, 3);
  ASSERT_EQ(Eval("delete Function.prototype.bind; delete Object.prototype.called;"
                 "delete Object.prototype.once"),
            "true");
}

TEST_F(DispatchTest, CollectedFunctionsReleaseTheirClosures) {
  int deletions = 0;
  int calls = 0;
  {
    // The handles must be gone before the collection, since a live local handle would keep its
    // function and closure alive.
    HandleScope scope(isolate());
    for (const FunctionCalls calls_allowed : {FunctionCalls::kAny, FunctionCalls::kOnce}) {
      static_cast<void>(CreateFunctionFromCallback(
          isolate(), tasks::BindRepeatable(&Record, std::make_shared<Tracked>(&deletions), &calls),
          calls_allowed));
    }
  }
  CollectGarbage();
  EXPECT_EQ(deletions, 2);
  EXPECT_EQ(calls, 0);
}

// Returns null on both failures. In "refuse" mode it has thrown its own error first, and the test
// expects that message to reach the script unchanged.
Shape* MakeShape(const char* mode, script::CallArguments* args) {
  double size = 0;
  if (!args->GetNext(&size)) return nullptr;
  if (std::string(mode) == "refuse") {
    args->ThrowErrorUnchecked("factory refused");
    return nullptr;
  }
  auto* shape = new Shape;
  shape->size_ = size;
  // Ties the shape to the object that new is creating. From then on the wrapper decides its
  // lifetime, so the test deletes nothing by hand.
  shape->InitWithArgs(args);
  return shape;
}

TEST_F(DispatchTest, ConstructHandlerNeedsNewAndKeepsTheFactorysException) {
  for (const char* mode : {"make", "refuse"}) {
    // The mode is bound as a bare pointer, which holds because both are string literals. The same
    // text also serves as the global name of the constructor.
    const Local<FunctionTemplate> constructor = CreateFunctionTemplate(
        isolate(), tasks::BindRepeatable(&ConstructWithFactory<Shape>,
                                         tasks::BindRepeatable(&MakeShape, mode)));
    constructor->InstanceTemplate()->SetInternalFieldCount(1);
    constructor->PrototypeTemplate()->Set(
        isolate(), "scale",
        CreateFunctionTemplate(isolate(), tasks::BindRepeatable(&Scale), HolderIsFirstArgument));
    SetGlobal(mode, constructor->GetFunction(context()).ToLocalChecked());
  }
  EXPECT_EQ(Eval("new make(3).scale(2)"), "6");
  EXPECT_EQ(Eval("make(3)"), "threw Error: Requires the new operator");
  EXPECT_EQ(Eval("new make('3')"),
            "threw TypeError: Cannot convert the argument at index 1: expected a number");
  EXPECT_EQ(Eval("new refuse(3)"), "threw Error: factory refused");
  // Drops the only reference to the second object; the one from new make(3) was never stored.
  EXPECT_EQ(Eval("globalThis.made = new make(1); made = null"), "null");
  // Both objects the factory made go with their wrappers; the refused calls made none.
  const int deleted = Shape::deleted;
  CollectGarbage();
  // V8 may put off part of the clean-up of weak handles to a platform task, so the queue is
  // emptied before the count is read.
  DrainPlatformTasks();
  EXPECT_EQ(Shape::deleted - deleted, 2);
}

}  // namespace
}  // namespace host
