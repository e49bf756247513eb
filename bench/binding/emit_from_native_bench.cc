// Times, in one embedded runtime, events to a script EventEmitter from native code:
// EmitFromNative with two arguments against node::MakeCallback of the same emitter's emit with
// the same arguments (the event's name, an event object that names its sender, and the two
// numbers), its name and method looked up once. The two alternate round by round; prints
// events per second of each (medians) and the median of the rounds' time ratios, with min and
// max, beside the goal, and exits with 1 when it is missed.
// Usage: emit_from_native_bench [events per round] [rounds]
#include <node.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "bench/support/paired_stats.h"
#include "binding/emit_event.h"
#include "platform/script/script_wrappable.h"
#include "platform/script/string_conversion.h"
#include "tests/support/script_test_engine.h"

namespace {

using v8::Local;
using v8::Value;

constexpr double kGoal = 1.2;

class BenchEmitter final : public script::ScriptWrappable {
 public:
  static constexpr script::WrapperTypeInfo kWrapperTypeInfo{"BenchEmitter"};
  const script::WrapperTypeInfo* GetWrapperTypeInfo() const override { return &kWrapperTypeInfo; }
};

constexpr char kListen[] = R"((function (target) {
  const { EventEmitter } = require('events');
  Object.setPrototypeOf(Object.getPrototypeOf(target), EventEmitter.prototype);
  globalThis.sum = 0;
  target.on('tick', (event, i, one) => { globalThis.sum += one; });
}))";

Local<Value> Evaluate(Local<v8::Context> context, const char* source) {
  return v8::Script::Compile(context, script::StringToScript(context->GetIsolate(), source))
      .ToLocalChecked()
      ->Run(context)
      .ToLocalChecked();
}

template <typename F>
double Seconds(F&& body) {
  const auto start = std::chrono::steady_clock::now();
  body();
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

}  // namespace

int main(int argc, char** argv) {
  const int events = argc > 1 ? std::max(10, std::atoi(argv[1])) : 100'000;
  const int rounds = argc > 2 ? std::max(1, std::atoi(argv[2])) : 21;
  // The test engine: one runtime environment whose isolate lock is held for the whole run, with
  // a global `require`.
  host::testing::ScriptTestEngine& engine =
      host::testing::ScriptTestEngine::Get(host::testing::EngineLocking::kLocked);
  v8::Isolate* const isolate = engine.isolate();
  const v8::HandleScope handle_scope(isolate);
  const Local<v8::Context> context = engine.context();
  const v8::Context::Scope context_scope(context);
  auto* emitter = new BenchEmitter;
  const Local<v8::Object> target = emitter->GetWrapper(isolate).ToLocalChecked();
  Local<Value> listen_args[] = {target};
  if (Evaluate(context, kListen)
          .As<v8::Function>()
          ->Call(context, context->Global(), 1, listen_args)
          .IsEmpty()) {
    return 2;
  }
  const Local<v8::String> tick = script::StringToPropertyName(isolate, "tick");
  const Local<v8::String> sender = script::StringToPropertyName(isolate, "sender");
  const Local<v8::Function> emit =
      target->Get(context, script::StringToPropertyName(isolate, "emit"))
          .ToLocalChecked()
          .As<v8::Function>();

  const auto native = [&] {
    for (int i = 0; i < events; ++i) {
      static_cast<void>(host::EmitFromNative(isolate, emitter, "tick", int32_t{i}, int32_t{1}));
    }
  };
  const auto anchor = [&] {
    for (int i = 0; i < events; ++i) {
      const v8::Locker locker(isolate);
      const v8::HandleScope scope(isolate);
      const Local<v8::Object> event = v8::Object::New(isolate);
      event->CreateDataProperty(context, sender, target).Check();
      Local<Value> args[] = {tick, event, v8::Integer::New(isolate, i),
                             v8::Integer::New(isolate, 1)};
      static_cast<void>(
          node::MakeCallback(isolate, target, emit, 4, args, node::async_context{0, 0}));
    }
  };
  static_cast<void>(Seconds(native));  // warm-up
  static_cast<void>(Seconds(anchor));
  bench::PairedRatios times;
  for (int round = 0; round < rounds; ++round) {
    if (round % 2 == 0) {
      const double a = Seconds(native);
      times.Add(a, Seconds(anchor));
    } else {
      const double b = Seconds(anchor);
      times.Add(Seconds(native), b);
    }
  }
  const double expected = static_cast<double>(events) * 2 * (rounds + 1);
  if (Evaluate(context, "globalThis.sum").As<v8::Number>()->Value() != expected) {
    std::fprintf(stderr, "the listener missed events\n");
    return 2;
  }
  std::printf("events per round %d, %d rounds; medians:\n", events, rounds);
  std::printf("EmitFromNative, two arguments        %12.0f /s\n", events / times.ours()->median);
  std::printf("node::MakeCallback of emit           %12.0f /s\n", events / times.anchor()->median);
  return times.Print("time ratio (EmitFromNative / MakeCallback)", bench::Goal::kAtMost, kGoal) ? 0
                                                                                                : 1;
}
