// Times, in one embedded runtime, a script loop that converts a keyboard event object to the
// content engine's keyboard record and back to a new object (ConvertScriptObjectToKeyboardEvent
// then KeyboardEventToScript), against the same loop calling a plain script function that
// copies the same fields into a new object. Prints conversions per second for both and their
// ratio. Usage: input_event_bench [conversions]
#include <node.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "common/keyboard/input_event_converters.h"
#include "platform/script/string_conversion.h"
#include "tests/support/script_test_engine.h"

namespace {

using v8::Local;
using v8::Value;

constexpr int kRounds = 5;

constexpr char kEvent[] =
    "({type: 'keyDown', keyCode: 'A', modifiers: ['shift', 'control', 'isAutoRepeat']})";

constexpr char kPlainCopy[] =
    "(function (e) { return {type: e.type, key: e.keyCode, code: e.keyCode,"
    " isAutoRepeat: e.modifiers.includes('isAutoRepeat'), isComposing: false,"
    " shift: e.modifiers.includes('shift'), control: e.modifiers.includes('control'),"
    " alt: e.modifiers.includes('alt'), meta: e.modifiers.includes('meta'), location: 0,"
    " inputFlags: e.modifiers.length, modifiers: e.modifiers.slice()}; })";

void RoundTrip(const v8::FunctionCallbackInfo<Value>& info) {
  v8::Isolate* const isolate = info.GetIsolate();
  content::KeyboardEvent event;
  if (!host::ConvertScriptObjectToKeyboardEvent(isolate, info[0], &event)) return;
  info.GetReturnValue().Set(host::KeyboardEventToScript(isolate, event));
}

Local<Value> Evaluate(Local<v8::Context> context, const std::string& source) {
  return v8::Script::Compile(context, script::StringToScript(context->GetIsolate(), source))
      .ToLocalChecked()
      ->Run(context)
      .ToLocalChecked();
}

// Best conversions per second of a few rounds.
double TimeLoop(Local<v8::Context> context, Local<Value> convert, long conversions) {
  const Local<v8::Function> loop =
      Evaluate(context, std::string("(function (convert, n) { const e = ") + kEvent +
                            "; let last; for (let i = 0; i < n; i++) last = convert(e);"
                            " return last.key === 'A' ? 1 : 0; })")
          .As<v8::Function>();
  Local<Value> args[] = {
      convert, v8::Number::New(context->GetIsolate(), static_cast<double>(conversions / 10))};
  if (loop->Call(context, context->Global(), 2, args).IsEmpty()) std::exit(1);  // warm-up
  args[1] = v8::Number::New(context->GetIsolate(), static_cast<double>(conversions));
  double best = 0;
  for (int round = 0; round < kRounds; ++round) {
    const auto start = std::chrono::steady_clock::now();
    const Local<Value> ok = loop->Call(context, context->Global(), 2, args).ToLocalChecked();
    const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
    if (ok.As<v8::Number>()->Value() != 1) {
      std::fprintf(stderr, "wrong conversion result\n");
      std::exit(1);
    }
    best = std::max(best, static_cast<double>(conversions) / elapsed.count());
  }
  return best;
}

}  // namespace

int main(int argc, char** argv) {
  const long conversions = argc > 1 ? std::max(10L, std::atol(argv[1])) : 1'000'000;
  // The test engine: one runtime environment whose isolate lock is held for the whole run.
  host::testing::ScriptTestEngine& engine =
      host::testing::ScriptTestEngine::Get(host::testing::EngineLocking::kLocked);
  v8::Isolate* const isolate = engine.isolate();
  const v8::HandleScope handle_scope(isolate);
  const Local<v8::Context> context = engine.context();
  const v8::Context::Scope context_scope(context);
  const Local<Value> round_trip =
      v8::FunctionTemplate::New(isolate, &RoundTrip)->GetFunction(context).ToLocalChecked();
  const Local<Value> plain_copy = Evaluate(context, kPlainCopy);
  const double converted = TimeLoop(context, round_trip, conversions);
  const double copied = TimeLoop(context, plain_copy, conversions);
  std::printf("conversions per loop          %ld (best of %d loops)\n", conversions, kRounds);
  std::printf("to record and back            %12.0f /s\n", converted);
  std::printf("plain script copy             %12.0f /s\n", copied);
  std::printf("ratio (record / plain copy)   %12.2f\n", converted / copied);
  return 0;
}
