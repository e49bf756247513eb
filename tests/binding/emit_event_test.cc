/*
 * Exercises the path from native code into script: C++ builds an event object, hands it with
 * converted arguments to an object's emit method, and reads back either the cancel flag or the
 * method's result. NewEmitter puts a recording emit on the script global target, so a test can
 * emit from C++ and then inspect what arrived through Eval. Script globals such as calls, seen and
 * log carry state between the two halves of a test. Reply events take the same route, but also
 * carry a frame's ids and a callback that accepts one answer.
 */
#include "binding/emit_event.h"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "binding/event_object.h"
#include "binding/reply_event.h"
#include "binding/serialize_value.h"
#include "platform/tasks/callbacks/bind.h"
#include "platform/tasks/formats/url.h"
#include "tests/support/script_test_engine.h"

namespace host {
namespace {

using v8::Local;
using v8::Object;
using v8::Value;

// Its wrapper is obtained with GetWrapper(isolate), and emits for it pass the isolate as the first
// argument.
class Emitter final : public script::ScriptWrappable {
 public:
  static constexpr script::WrapperTypeInfo kWrapperTypeInfo{"Emitter"};
  const script::WrapperTypeInfo* GetWrapperTypeInfo() const override { return &kWrapperTypeInfo; }
};

// Derives from the other wrappable base, whose emits are called without an isolate argument.
class Widget final : public WrappableBase {
 public:
  static constexpr WrappableClass kWrappableClass{"Widget", nullptr};
  const WrappableClass* GetWrappableClass() const override { return &kWrappableClass; }
};

// The two ids differ, so an event that mixed up frameId and processId would fail the comparison
// with "7,4321".
class TestFrame final : public content::Frame {
 public:
  int32_t GetRoutingId() const override { return 7; }
  int32_t GetProcessId() const override { return 4321; }
};

class EmitEventTest : public testing::ScriptTest {
 protected:
  // A new Emitter whose wrapper records every emit in `calls` as [name, ...args].
  Emitter* NewEmitter(const char* handler = "(event) => {}") {
    auto* emitter = new Emitter;
    SetGlobal("target", emitter->GetWrapper(isolate()).ToLocalChecked());
    // EventEmitter.prototype goes behind the wrapper's own prototype, which gives target its on
    // method. The emit set on target itself hides the inherited one: it records its arguments
    // first and then forwards them, so listeners still run and the caller still gets the emitter's
    // own result. Assigning calls anew makes each NewEmitter start from an empty record.
    const std::string setup =
        "globalThis.calls = [];"
        "Object.setPrototypeOf(Object.getPrototypeOf(target), "
        "  require('events').EventEmitter.prototype);"
        "target.emit = function (...args) { calls.push(args); "
        "  return require('events').EventEmitter.prototype.emit.apply(this, args); };"
        "target.on('ev', " +
        std::string(handler) + "); true";
    EXPECT_EQ(Eval(setup), "true");
    return emitter;
  }
};

TEST_F(EmitEventTest, EventObjectsShareOneTemplateAndCarryTheirOwnSenderAndFlag) {
  const Local<Object> sender = Run("({name: 'sender'})").ToLocalChecked().As<Object>();
  SetGlobal("first", CreateEventObject(isolate(), sender));
  // An empty sender handle is allowed and leaves the sender property out altogether, which the
  // 'in' test below tells apart from a property holding undefined.
  SetGlobal("second", CreateEventObject(isolate(), Local<Object>()));
  EXPECT_EQ(Eval("first.preventDefault === second.preventDefault"), "true");
  EXPECT_EQ(Eval("Object.getPrototypeOf(first) === Object.getPrototypeOf(second)"), "true");
  // join() prints undefined as an empty string, so the trailing comma means that defaultPrevented
  // has no value until the event is cancelled; it does not read as false.
  EXPECT_EQ(Eval("[first.sender.name, 'sender' in second, first.defaultPrevented].join()"),
            "sender,false,");
  // Cancelling twice is the same as cancelling once, and the flag stays on the object it was
  // called on even though both objects share the function.
  EXPECT_EQ(Eval("first.preventDefault(); first.preventDefault();"
                 "[first.defaultPrevented, second.defaultPrevented].join()"),
            "true,");
  // Called on something that is no object it does nothing and throws nothing.
  EXPECT_EQ(Eval("first.preventDefault.call(5); 'ok'"), "ok");
}

// Events for a sender are copies of one kept for it: each must be a new object, as made, with
// its own sender and in the context it was made in, whatever scripts did to the ones before.
TEST_F(EmitEventTest, EveryEventObjectIsNewAndNamesItsOwnSender) {
  // A few senders taking turns, each then reused; then more than are kept, each made afresh.
  ASSERT_EQ(Eval("globalThis.senders = Array.from({length: 10}, (_, i) => ({i}));"
                 "globalThis.events = []; globalThis.seen = []; true"),
            "true");
  // Records how the event looks on arrival and only then spoils it: cancels it, adds a property
  // and clears its sender. If any of that reached the kept original, a later record would differ
  // from the first. The first call has no events[0] yet and compares the method with itself.
  const Local<v8::Function> take =
      Run("(event, n) => {"
          "  seen.push([event.sender === senders[n], 'defaultPrevented' in event,"
          "    Object.keys(event).join('/'), Object.isExtensible(event),"
          "    event.preventDefault === (events[0] || event).preventDefault].join());"
          "  events.push(event);"
          "  event.preventDefault(); event.extra = 1; event.sender = null; }")
          .ToLocalChecked()
          .As<v8::Function>();
  const Local<v8::Array> senders = Run("senders").ToLocalChecked().As<v8::Array>();
  // A failed ASSERT leaves only this lambda; the count of 32 checked at the end would then expose
  // the missing turn.
  const auto emit = [&](uint32_t n) {
    const Local<Object> sender = senders->Get(context(), n).ToLocalChecked().As<Object>();
    Local<Value> args[] = {CreateEventObject(isolate(), sender), v8::Integer::New(isolate(), n)};
    ASSERT_FALSE(args[0].IsEmpty());
    ASSERT_FALSE(take->Call(context(), context()->Global(), 2, args).IsEmpty());
  };
  // Turns 0 to 11 go through senders 0 to 3 three times. Turns 12 to 29 use turn % 10, so they
  // start at sender 2, reach 9, and then go through all ten once more.
  for (uint32_t turn = 0; turn < 30; ++turn) emit(turn < 12 ? turn % 4 : turn % 10);
  // Once the kept ones are collected, they are made again.
  CollectGarbage();
  // Emitting twice for one sender covers both making the kept object again and using it
  // afterwards.
  emit(0);
  emit(0);
  // 30 turns and the two after the collection give 32 records, all equal to the first. The Set
  // also holds 32 entries, so no event object was handed out twice.
  EXPECT_EQ(Eval("seen.every((s) => s === seen[0]) && seen.length + ' ' + seen[0] + ' ' +"
                 "  new Set(events).size"),
            "32 true,false,preventDefault/sender,true,true 32");

  // In another context an event is that context's object, with its cancel method.
  const Local<Value> sender = Run("senders[0]").ToLocalChecked();
  // The same sender serves both contexts, so an event kept for it in the first one must not be
  // what the second one receives.
  const Local<v8::Context> other = v8::Context::New(isolate());
  {
    const v8::Context::Scope other_scope(other);
    SetGlobal("sender", sender);
    SetGlobal("event", CreateEventObject(isolate(), sender.As<Object>()));
    EXPECT_EQ(Eval("[Object.getPrototypeOf(event) === Object.prototype, event.sender === sender,"
                   " event.preventDefault instanceof Function].join()"),
              "true,true,true");
  }
  // Back in the first context, the sender last used in the other one must again give an object
  // with this context's prototype and the same cancel method as the very first event.
  SetGlobal("event", CreateEventObject(isolate(), sender.As<Object>()));
  EXPECT_EQ(Eval("[Object.getPrototypeOf(event) === Object.prototype,"
                 " event.preventDefault === events[0].preventDefault].join()"),
            "true,true");
}

TEST_F(EmitEventTest, EmitFromNativeReportsTheCancelFlag) {
  struct Case {
    const char* handler;
    bool cancelled;
  } const cases[] = {
      {"(event) => {}", false},
      {"(event) => { event.preventDefault(); }", true},
      {"(event) => { event.preventDefault(); event.preventDefault(); }", true},
      // The flag is read whatever the handler did afterwards, even when it threw.
      {"(event) => { event.preventDefault(); throw new Error('late'); }", true},
  };
  for (const Case& c : cases) {
    Emitter* emitter = NewEmitter(c.handler);
    // Holds the error of the handler that throws, so that the cancel flag can still be compared
    // and Eval used afterwards.
    const v8::TryCatch try_catch(isolate());
    EXPECT_EQ(EmitFromNative(isolate(), emitter, "ev", int32_t{1}, std::string("two")), c.cancelled)
        << c.handler;
    // EmitFromNative puts the event object right after the name, so calls[0] is ['ev', event, 1,
    // 'two'] and slice(2) leaves the caller's own arguments.
    EXPECT_EQ(Eval("calls.length + ' ' + (calls[0][1].sender === target) + ' ' +"
                   "calls[0].slice(2).join()"),
              "1 true 1,two")
        << c.handler;
  }
}

TEST_F(EmitEventTest, EachEmitLooksEmitUpAfresh) {
  Emitter* emitter = NewEmitter();
  const Local<Object> wrapper = emitter->GetWrapper(isolate()).ToLocalChecked();
  // Goes through the recording emit of NewEmitter and is the single entry that calls still holds
  // at the end of the test.
  EXPECT_FALSE(EmitFromNative(isolate(), emitter, "ev", int32_t{1}));
  // A replacement is what the next emit calls; a getter runs once per emit, before the call.
  ASSERT_EQ(Eval("globalThis.log = [];"
                 "Object.defineProperty(target, 'emit', {configurable: true, get() {"
                 "  log.push('get'); return (name, event) => {"
                 "    log.push('call ' + name); if (event) event.preventDefault(); return 7; }; "
                 "}}); true"),
            "true");
  // No listener is involved here: the replacement emit cancels the event itself, and that alone
  // makes the result true.
  EXPECT_TRUE(EmitFromNative(isolate(), emitter, "ev", int32_t{2}));
  EXPECT_TRUE(EmitFromNative(isolate(), emitter, "other", int32_t{3}));
  EXPECT_EQ(Eval("log.join()"), "get,call ev,get,call other");
  // EmitEvent adds no event object, so the replacement's event parameter is undefined and its
  // check skips the cancel. The 7 it returns comes back unchanged.
  EXPECT_EQ(testing::ToText(isolate(), EmitEvent(isolate(), wrapper, "ev")), "7");
  // No emit method, or one that is no function: nothing runs and the result is undefined.
  ASSERT_EQ(Eval("Object.defineProperty(target, 'emit', {configurable: true, value: 5}); true"),
            "true");
  EXPECT_TRUE(EmitEvent(isolate(), wrapper, "ev")->IsUndefined());
  EXPECT_FALSE(EmitFromNative(isolate(), emitter, "ev"));
  // Three emits reached the getter, each logging one 'get' and one 'call', which makes 6. The two
  // emits after emit became 5 added nothing.
  EXPECT_EQ(Eval("calls.length + ' ' + log.length"), "1 6");
}

TEST_F(EmitEventTest, ArgumentsAreConvertedInOrder) {
  Emitter* emitter = NewEmitter();
  const Local<Object> wrapper = emitter->GetWrapper(isolate()).ToLocalChecked();
  tasks::Value::Dictionary dictionary;
  dictionary.Set("n", tasks::Value(2.5));
  tasks::Value::List list;
  list.Append(tasks::Value(true));
  // A default-made value stands for null, as the [true,null] below shows.
  list.Append(tasks::Value());
  dictionary.Set("list", tasks::Value(std::move(list)));
  const Local<Value> result = EmitEvent(
      isolate(), wrapper, std::string_view("ev"), int32_t{-3}, false, std::string("utf8 ü"),
      std::u16string(u"wide \u00e9"), std::vector<std::u16string>{u"a", u"b"},
      std::chrono::system_clock::time_point(std::chrono::milliseconds(86400000)),
      tasks::Value(std::move(dictionary)), tasks::Url::Parse("https://example.com/x"));
  EXPECT_TRUE(result->IsTrue());  // the emitter's result: a listener ran
  // Covers the name and the first five arguments. The date at index 6 is checked by itself,
  // because JSON.stringify would turn it into text and hide whether a real Date had arrived.
  EXPECT_EQ(Eval("JSON.stringify(calls[0].slice(0, 6))"),
            "[\"ev\",-3,false,\"utf8 ü\",\"wide é\",[\"a\",\"b\"]]");
  EXPECT_EQ(Eval("calls[0][6] instanceof Date && calls[0][6].getTime()"), "86400000");
  // n was set before list, yet list comes out first: the script object does not follow the order
  // of the Set calls.
  EXPECT_EQ(Eval("JSON.stringify(calls[0].slice(7))"),
            "[{\"list\":[true,null],\"n\":2.5},\"https://example.com/x\"]");
  // No arguments: the name alone; the text form measures its name.
  EXPECT_TRUE(EmitEvent(isolate(), wrapper, "ev")->IsTrue());
  // EmitEvent passes on just what it was given, so the array holds no event object after the name.
  EXPECT_EQ(Eval("JSON.stringify(calls[1])"), "[\"ev\"]");
}

TEST_F(EmitEventTest, AnArgumentThatConvertsToNothingStopsTheEmit) {
  Emitter* emitter = NewEmitter();
  const Local<Object> wrapper = emitter->GetWrapper(isolate()).ToLocalChecked();
  // The empty handle stands before a good argument, and the result is a real false value, not an
  // empty handle, so callers may use it directly.
  EXPECT_TRUE(EmitEvent(isolate(), wrapper, "ev", Local<Value>(), int32_t{1})->IsFalse());
  EXPECT_FALSE(EmitEventWithResult(isolate(), wrapper, "ev", Local<Object>(), int32_t{1}));
  // emit itself was not called, not even with the arguments that did convert.
  EXPECT_EQ(Eval("calls.length"), "0");
}

TEST_F(EmitEventTest, CallMethodWithArgsGivesFalseWhenTheCallProducesNothing) {
  const Local<Object> object =
      Run("({ok(a, b) { return a + b; }, bad() { throw new Error('bad'); }, nothing() {}})")
          .ToLocalChecked()
          .As<Object>();
  Local<Value> args[] = {v8::Number::New(isolate(), 2), v8::Number::New(isolate(), 3)};
  EXPECT_EQ(testing::ToText(isolate(), CallMethodWithArgs(isolate(), object, "ok", args)), "5");
  // A method that returns nothing gives undefined, which is passed on as it is; false is kept for
  // a call that yields no value at all.
  EXPECT_TRUE(CallMethodWithArgs(isolate(), object, "nothing", {})->IsUndefined());
  // A call that threw never hands out an empty handle (outside every callback scope the runtime
  // itself answers undefined; inside one it yields nothing, which becomes false).
  const v8::TryCatch try_catch(isolate());
  const Local<Value> failed = CallMethodWithArgs(isolate(), object, "bad", {});
  ASSERT_FALSE(failed.IsEmpty());
  EXPECT_TRUE(failed->IsFalse() || failed->IsUndefined());
  // The error is not swallowed on the way: the caller's TryCatch still sees it.
  EXPECT_TRUE(try_catch.HasCaught());
}

TEST_F(EmitEventTest, NoWrapperMeansNoScriptRuns) {
  // No script object was ever made for it, so there is nothing to call emit on, and both forms
  // report "not cancelled".
  Widget unbound;
  EXPECT_FALSE(EmitFromNative(&unbound, "ev", int32_t{1}));
  EXPECT_FALSE(EmitEventWithResult(&unbound, "ev", CreateEventObject(isolate(), {})));
}

TEST_F(EmitEventTest, CallWrapperMethodHandsOutTheResult) {
  auto* emitter = new Emitter;
  SetGlobal("target", emitter->GetWrapper(isolate()).ToLocalChecked());
  // The operands reveal the order of the arguments: "=" + 21 * 2 gives "=42", while swapped ones
  // would give "21NaN".
  ASSERT_EQ(Eval("target.twice = (x, s) => s + x * 2; true"), "true");
  EXPECT_EQ(testing::ToText(isolate(), CallWrapperMethod(isolate(), emitter, "twice", int32_t{21},
                                                         std::string("="))),
            "=42");
}

TEST_F(EmitEventTest, EventsWithAReply) {
  // Shared because record is copied into more than one callback, and all copies must add to the
  // same list.
  auto replies = std::make_shared<std::vector<std::string>>();
  // Turns the cloned message back into a value and keeps its JSON text, which outlives the
  // handles.
  auto record = [this, replies](content::TransferableMessage message) {
    replies->push_back(testing::ToText(
        isolate(),
        v8::JSON::Stringify(context(), DeserializeValue(isolate(), message)).ToLocalChecked()));
  };
  const Local<Object> sender = Run("({})").ToLocalChecked().As<Object>();
  SetGlobal("sender", sender);
  const TestFrame frame;

  SetGlobal("reply",
            CreateEventObjectWithReply(isolate(), sender, &frame, tasks::BindRunOnce(record)));
  EXPECT_EQ(Eval("[reply.sender === sender, reply.frameId, reply.processId].join()"),
            "true,7,4321");
  // A function cannot be cloned, so this attempt throws. It does not use up the reply: the next
  // sendReply still returns true.
  EXPECT_EQ(Eval("try { reply.sendReply(() => 1) } catch (e) { e.message }"),
            std::string(kCloneErrorMessage));
  EXPECT_EQ(Eval("reply.sendReply({answer: [42]})"), "true");
  // The callback ran for the first answer that could be sent, so a second one is refused with
  // false and adds nothing to replies.
  EXPECT_EQ(Eval("reply.sendReply(1)"), "false");
  ASSERT_EQ(replies->size(), 1u);
  EXPECT_EQ((*replies)[0], "{\"answer\":[42]}");
  // Its cancel method sets the same flag as a plain event object's.
  auto* emitter = NewEmitter("(event) => event.preventDefault()");
  // Nobody answers this event, so its callback must not run; the size check at the end of the test
  // still finds one reply.
  const Local<Object> event =
      CreateEventObjectWithReply(isolate(), sender, &frame, tasks::BindRunOnce(record));
  EXPECT_TRUE(
      EmitEventWithResult(isolate(), emitter->GetWrapper(isolate()).ToLocalChecked(), "ev", event));

  // Without a callback: a plain event object that still names the sender and the frame.
  SetGlobal("plain", CreateEventObjectWithReply(isolate(), sender, &frame, {}));
  EXPECT_EQ(Eval("[typeof plain.sendReply, plain.sender === sender, plain.frameId,"
                 " plain.processId].join()"),
            "undefined,true,7,4321");
  // Without a frame the callback is dropped unrun.
  auto dropped = std::make_shared<int>(0);
  // The bound callback becomes the only owner of the integer, so the weak pointer expires exactly
  // when the callback is destroyed.
  const std::weak_ptr<int> watch = dropped;
  SetGlobal("frameless",
            CreateEventObjectWithReply(
                isolate(), sender, nullptr,
                tasks::BindRunOnce([](std::shared_ptr<int>, content::TransferableMessage) {},
                                   std::move(dropped))));
  EXPECT_TRUE(watch.expired());
  EXPECT_EQ(Eval("[typeof frameless.sendReply, 'frameId' in frameless].join()"), "undefined,false");
  EXPECT_EQ(replies->size(), 1u);
}

}  // namespace
}  // namespace host
