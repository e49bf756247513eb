// Times, in one embedded runtime on its main thread:
//   - messages per second from one end of a pair to the other, through the host's message ports
//     and through the runtime's own MessageChannel (worker_threads), for small objects
//     ({a: 1, b: "x"}) and for 1 MiB ArrayBuffers (copied), in batches that the receiver drains
//     before the next is sent; the pump serves the task loop and the event loop alike for both;
//   - events per second to a script EventEmitter: EmitFromNative with two arguments against the
//     same emitter's emit called from a script loop.
// Prints the best of a few rounds and the ratios; exits with 1 when the host's ports are slower
// than the runtime's channel. Usage: message_port_bench [small messages] [large messages] [emits]
#include <node.h>
#include <uv.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "api/script_message_port.h"
#include "binding/emit_event.h"
#include "binding/script_dictionary_access.h"
#include "platform/script/script_wrappable.h"
#include "platform/script/string_conversion.h"
#include "platform/tasks/loop/message_loop.h"
#include "tests/support/script_test_engine.h"

namespace {

using v8::Local;
using v8::Value;

constexpr int kRounds = 7;

class BenchEmitter final : public script::ScriptWrappable {
 public:
  static constexpr script::WrapperTypeInfo kWrapperTypeInfo{"BenchEmitter"};
  const script::WrapperTypeInfo* GetWrapperTypeInfo() const override { return &kWrapperTypeInfo; }
};

// Both ends of both kinds of channel live in the script; `send(kind, payload, n)` posts n
// messages and `received` counts arrivals.
constexpr char kHarness[] = R"(
  const { EventEmitter } = require('events');
  const { MessageChannel } = require('worker_threads');
  globalThis.received = 0;
  const payloads = { small: { a: 1, b: 'x' }, large: new ArrayBuffer(1 << 20) };
  const ours = channel.createPair();
  Object.setPrototypeOf(Object.getPrototypeOf(ours.port1), EventEmitter.prototype);
  ours.port2.on('message', ({ data }) => { received++; });
  ours.port2.start();
  const theirs = new MessageChannel();
  theirs.port2.on('message', (data) => { received++; });
  globalThis.send = (kind, payload, n) => {
    const port = kind === 'ours' ? ours.port1 : theirs.port1;
    const value = payloads[payload];
    for (let i = 0; i < n; i++) port.postMessage(value);
  };
  globalThis.close = () => { ours.port1.close(); theirs.port1.close(); };
  let sum = 0;
  globalThis.listen = (target) => {
    Object.setPrototypeOf(Object.getPrototypeOf(target), EventEmitter.prototype);
    target.on('tick', (...args) => { sum += args[args.length - 1]; });
  };
  globalThis.emitFromScript = (target, n) => {
    for (let i = 0; i < n; i++) target.emit('tick', i, 1);
  };
  true
)";

class Bench {
 public:
  Bench(v8::Isolate* isolate, Local<v8::Context> context, uv_loop_t* loop,
        tasks::MessageLoop* message_loop)
      : isolate_(isolate), context_(context), loop_(loop), message_loop_(message_loop) {}

  Local<Value> Run(const std::string& source) {
    Local<v8::Script> script;
    Local<Value> result;
    if (!v8::Script::Compile(context_, script::StringToScript(isolate_, source)).ToLocal(&script) ||
        !script->Run(context_).ToLocal(&result)) {
      std::fprintf(stderr, "script failed: %s\n", source.c_str());
      std::exit(2);
    }
    return result;
  }

  double Received() { return Run("received").As<v8::Number>()->Value(); }

  // Serves both kinds of delivery until `count` messages arrived.
  void PumpUntil(double count) {
    while (Received() < count) {
      uv_run(loop_, UV_RUN_NOWAIT);
      while (message_loop_->RunReadyTask()) {
      }
    }
  }

  // Messages per second of one round.
  double Rate(const char* kind, const char* payload, int messages, int batch) {
    Run("received = 0");
    const auto start = std::chrono::steady_clock::now();
    for (int sent = 0; sent < messages; sent += batch) {
      Run(std::string("send('") + kind + "', '" + payload + "', " + std::to_string(batch) + ")");
      PumpUntil(sent + batch);
    }
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    return messages / seconds;
  }

  // The best rates of both kinds, their rounds interleaved so that both see the same load on
  // the machine; a first round of each warms up. `only` ("ours" or "theirs") skips the other.
  std::pair<double, double> Compare(const std::string& only, const char* payload, int messages,
                                    int batch) {
    double ours = 0;
    double theirs = 0;
    for (int round = 0; round <= kRounds; ++round) {
      const double a = only != "theirs" ? Rate("ours", payload, messages, batch) : 1;
      const double b = only != "ours" ? Rate("theirs", payload, messages, batch) : 1;
      if (round == 0) continue;
      ours = std::max(ours, a);
      theirs = std::max(theirs, b);
    }
    return {ours, theirs};
  }

 private:
  v8::Isolate* isolate_;
  Local<v8::Context> context_;
  uv_loop_t* loop_;
  tasks::MessageLoop* message_loop_;
};

template <typename F>
double BestRate(int count, F&& body) {
  double best = 0;
  for (int round = 0; round <= kRounds; ++round) {
    const auto start = std::chrono::steady_clock::now();
    body();
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    if (round > 0 && count / seconds > best) best = count / seconds;
  }
  return best;
}

}  // namespace

int main(int argc, char** argv) {
  const int small_messages = argc > 1 ? std::atoi(argv[1]) : 200'000;
  const int large_messages = argc > 2 ? std::atoi(argv[2]) : 1'000;
  const int emits = argc > 3 ? std::atoi(argv[3]) : 1'000'000;
  // The test engine: one runtime environment whose isolate lock is held for the whole run, with
  // a global `require`.
  host::testing::ScriptTestEngine& engine =
      host::testing::ScriptTestEngine::Get(host::testing::EngineLocking::kLocked);
  tasks::MessageLoop message_loop;
  v8::Isolate* isolate = engine.isolate();
  int status = 0;
  {
    const v8::HandleScope handle_scope(isolate);
    const Local<v8::Context> context = engine.context();
    const v8::Context::Scope context_scope(context);
    const script::ScriptDictionary exports(isolate, v8::Object::New(isolate));
    if (!host::ScriptDictionarySetMethod(exports, "createPair", 10,
                                         &host::ScriptMessagePort::CreatePortPair) ||
        !context->Global()
             ->Set(context, script::StringToScript(isolate, "channel"), exports.GetHandle())
             .FromMaybe(false)) {
      return 1;
    }
    uv_loop_t* const loop = node::GetCurrentEventLoop(isolate);
    Bench bench(isolate, context, loop, &message_loop);
    bench.Run(kHarness);

    // A fourth argument "ours" or "theirs" times one side only (for profiling).
    const std::string only = argc > 4 ? argv[4] : "";
    const auto [ours_small, theirs_small] = bench.Compare(only, "small", small_messages, 1000);
    const auto [ours_large, theirs_large] = bench.Compare(only, "large", large_messages, 20);

    auto* emitter = new BenchEmitter;
    const Local<v8::Object> target = emitter->GetWrapper(isolate).ToLocalChecked();
    const Local<v8::Function> listen = bench.Run("listen").As<v8::Function>();
    Local<Value> listen_args[] = {target};
    if (listen->Call(context, context->Global(), 1, listen_args).IsEmpty()) return 1;
    const double native_rate = BestRate(emits, [&] {
      for (int i = 0; i < emits; ++i) {
        static_cast<void>(host::EmitFromNative(isolate, emitter, "tick", int32_t{i}, int32_t{1}));
      }
    });
    const Local<v8::Function> emit_from_script = bench.Run("emitFromScript").As<v8::Function>();
    Local<Value> script_args[] = {target, v8::Number::New(isolate, emits)};
    const double script_rate = BestRate(emits, [&] {
      if (emit_from_script->Call(context, context->Global(), 2, script_args).IsEmpty())
        std::exit(2);
    });

    std::printf("messages per second, best of %d rounds   host ports   runtime channel   ratio\n",
                kRounds);
    std::printf("{a: 1, b: \"x\"} x %-8d            %10.0f   %15.0f   %5.2f (goal >= 1.0)\n",
                small_messages, ours_small, theirs_small, ours_small / theirs_small);
    std::printf("1 MiB ArrayBuffer x %-6d          %10.0f   %15.0f   %5.2f (goal >= 1.0)\n",
                large_messages, ours_large, theirs_large, ours_large / theirs_large);
    std::printf("events per second: EmitFromNative %.0f, script emit %.0f, ratio %.3f\n",
                native_rate, script_rate, native_rate / script_rate);
    if (ours_small < theirs_small || ours_large < theirs_large) status = 1;
    bench.Run("close()");
    uv_run(loop, UV_RUN_NOWAIT);
    while (message_loop.RunReadyTask()) {
    }
  }
  return status;
}
