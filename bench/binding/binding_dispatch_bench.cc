// Times a script loop of calls that add two numbers, bound four ways in one embedded runtime:
//   (a) a closure bound through the host's dispatch (CreateFunctionTemplate),
//   (b) a method of a wrappable class through the binding layer's class template, with the
//       receiver check,
//   (c) a bare engine function-template callback,
//   (d) an N-API function.
// The four loops run in turn within each round, so that all see the same load on the machine;
// prints each one's median ns/call and the median of the rounds' ratios a/c and b/c (with min
// and max) beside their goals, and a/d. Exits with 1 when a goal is missed.
// Usage: binding_dispatch_bench [calls per loop] [rounds] [a|b|c|d]
// With a letter, runs only that loop (after a fixed warm-up of 200,000 calls) and prints its
// median, for counting the instructions of one kind of call: the difference between two runs
// under callgrind with different call counts, divided by the difference of the counts.
#include <node.h>
#include <node_api.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "bench/support/paired_stats.h"
#include "binding/create_function_template.h"
#include "platform/script/class_template_builder.h"
#include "platform/script/script_wrappable.h"
#include "platform/script/string_conversion.h"
#include "platform/tasks/callbacks/bind.h"

namespace {

using v8::Local;
using v8::Value;

double Add(double a, double b) { return a + b; }

// Case (b): the call goes through a wrapper object, so the binding layer has to find the C++
// receiver behind it before it can call the method.
class Adder final : public script::ScriptWrappable {
 public:
  static constexpr script::WrapperTypeInfo kWrapperTypeInfo{"Adder"};
  const script::WrapperTypeInfo* GetWrapperTypeInfo() const override { return &kWrapperTypeInfo; }
  double Add(double a, double b) { return a + b; }

 protected:
  Local<v8::ObjectTemplate> BuildTemplate(v8::Isolate* isolate,
                                          Local<v8::ObjectTemplate> templ) override {
    return script::ClassTemplateBuilder(isolate, templ).SetMethod<&Adder::Add>("add").Build();
  }
};

// Checks the argument count and types by hand, then adds. On a bad call it sets no return value,
// so the script gets undefined.
void BareAdd(const v8::FunctionCallbackInfo<Value>& info) {
  if (info.Length() < 2 || !info[0]->IsNumber() || !info[1]->IsNumber()) return;
  info.GetReturnValue().Set(info[0].As<v8::Number>()->Value() + info[1].As<v8::Number>()->Value());
}

// Does the same work as BareAdd through N-API calls. Returning nullptr gives the script undefined.
napi_value NapiAdd(napi_env env, napi_callback_info info) {
  size_t argc = 2;
  napi_value argv[2];
  // `argc` goes in as the capacity of `argv` and comes back as the number of arguments the script
  // passed, hence the check after the call.
  if (napi_get_cb_info(env, info, &argc, argv, nullptr, nullptr) != napi_ok || argc < 2)
    return nullptr;
  double a = 0;
  double b = 0;
  // These calls fail on a value that is not a number, so they double as the type check.
  if (napi_get_value_double(env, argv[0], &a) != napi_ok ||
      napi_get_value_double(env, argv[1], &b) != napi_ok) {
    return nullptr;
  }
  napi_value result = nullptr;
  napi_create_double(env, a + b, &result);
  return result;
}

// Runs when the script first asks for the linked binding, and fills the exports object that it
// receives.
napi_value InitNapiModule(napi_env env, napi_value exports) {
  napi_value function = nullptr;
  napi_create_function(env, "add", NAPI_AUTO_LENGTH, &NapiAdd, nullptr, &function);
  napi_set_named_property(env, exports, "add", function);
  return exports;
}

// The name here must match the one main() passes to process._linkedBinding.
napi_module napi_bench_module = {NAPI_MODULE_VERSION, 0,       __FILE__, &InitNapiModule,
                                 "bench_napi",        nullptr, {}};

// A script loop of `calls` calls of one target; each call site sees one callee.
class Loop {
 public:
  Loop(v8::Isolate* isolate, Local<v8::Context> context, Local<Value> target, const char* call)
      : isolate_(isolate), context_(context), target_(target), call_(call) {
    const std::string source =
        "(function (target, n) { let s = 0;"
        " for (let i = 0; i < n; i++) s = " +
        std::string(call) + "; return s; })";
    loop_ = v8::Script::Compile(context, script::StringToScript(isolate, source))
                .ToLocalChecked()
                ->Run(context)
                .ToLocalChecked()
                .As<v8::Function>();
  }

  // Nanoseconds per call of one loop.
  double Time(long calls) {
    Local<Value> args[] = {target_, v8::Number::New(isolate_, static_cast<double>(calls))};
    const auto start = std::chrono::steady_clock::now();
    const Local<Value> sum = loop_->Call(context_, context_->Global(), 2, args).ToLocalChecked();
    const auto elapsed = std::chrono::steady_clock::now() - start;
    if (sum.As<v8::Number>()->Value() != static_cast<double>(calls)) {
      std::fprintf(stderr, "wrong sum for %s\n", call_);
      std::exit(1);
    }
    return std::chrono::duration<double, std::nano>(elapsed).count() / static_cast<double>(calls);
  }

 private:
  v8::Isolate* isolate_;
  Local<v8::Context> context_;
  Local<Value> target_;
  const char* call_;
  Local<v8::Function> loop_;
};

}  // namespace

int main(int argc, char** argv) {
  const long calls = argc > 1 ? std::max(10L, std::atol(argv[1])) : 2'000'000;
  const int rounds = argc > 2 ? std::max(1, std::atoi(argv[2])) : 21;
  const int only = argc > 3 ? argv[3][0] - 'a' : -1;
  if (argc > 3 && (only < 0 || only > 3 || argv[3][1] != '\0')) {
    std::fprintf(stderr, "usage: %s [calls per loop] [rounds] [a|b|c|d]\n", argv[0]);
    return 2;
  }
  int status = 0;
  std::vector<std::string> args{argv[0]};
  auto init = node::InitializeOncePerProcess(
      args, {node::ProcessInitializationFlags::kNoPrintHelpOrVersionOutput});
  if (init->early_return()) return init->exit_code();
  std::vector<std::string> errors;
  auto setup = node::CommonEnvironmentSetup::Create(init->platform(), &errors, init->args(),
                                                    init->exec_args());
  if (!setup) return 1;
  v8::Isolate* isolate = setup->isolate();
  {
    const v8::Locker locker(isolate);
    const v8::Isolate::Scope isolate_scope(isolate);
    const v8::HandleScope handle_scope(isolate);
    const Local<v8::Context> context = setup->context();
    const v8::Context::Scope context_scope(context);
    node::AddLinkedBinding(setup->env(), napi_bench_module);
    if (node::LoadEnvironment(setup->env(), [](const node::StartExecutionCallbackInfo&) {
          return v8::MaybeLocal<Value>(v8::Undefined(v8::Isolate::GetCurrent()));
        }).IsEmpty()) {
      return 1;
    }

    const Local<v8::Function> host_add =
        host::CreateFunctionTemplate(isolate, tasks::BindRepeatable(&Add))
            ->GetFunction(context)
            .ToLocalChecked();
    auto* adder = new Adder;
    const Local<v8::Object> wrapper = adder->GetWrapper(isolate).ToLocalChecked();
    const Local<v8::Function> bare_add =
        v8::FunctionTemplate::New(isolate, &BareAdd)->GetFunction(context).ToLocalChecked();
    const Local<Value> napi_exports =
        v8::Script::Compile(context,
                            script::StringToScript(isolate, "process._linkedBinding('bench_napi')"))
            .ToLocalChecked()
            ->Run(context)
            .ToLocalChecked();
    const Local<Value> napi_add = napi_exports.As<v8::Object>()
                                      ->Get(context, script::StringToScript(isolate, "add"))
                                      .ToLocalChecked();

    Loop loops[] = {{isolate, context, host_add, "target(s, 1)"},
                    {isolate, context, wrapper, "target.add(s, 1)"},
                    {isolate, context, bare_add, "target(s, 1)"},
                    {isolate, context, napi_add, "target(s, 1)"}};
    if (only >= 0) {
      static_cast<void>(loops[only].Time(200'000));  // warm-up
      std::vector<double> ns;
      for (int round = 0; round < rounds; ++round) ns.push_back(loops[only].Time(calls));
      std::sort(ns.begin(), ns.end());
      std::printf("(%c) %6.2f ns/call, median of %d rounds of %ld calls\n", 'a' + only,
                  ns[ns.size() / 2], rounds, calls);
    } else {
      for (Loop& loop : loops) static_cast<void>(loop.Time(calls / 10));  // warm-up
      bench::PairedRatios host_to_bare;
      bench::PairedRatios wrappable_to_bare;
      bench::PairedRatios host_to_napi;
      for (int round = 0; round < rounds; ++round) {
        double ns[4];
        for (int i = 0; i < 4; ++i) ns[i] = loops[i].Time(calls);
        host_to_bare.Add(ns[0], ns[2]);
        wrappable_to_bare.Add(ns[1], ns[2]);
        host_to_napi.Add(ns[0], ns[3]);
      }
      std::printf("calls per loop %ld, %d rounds; medians:\n", calls, rounds);
      std::printf("(a) host dispatch           %6.2f ns/call\n", host_to_bare.ours()->median);
      std::printf("(b) wrappable class method  %6.2f ns/call\n", wrappable_to_bare.ours()->median);
      std::printf("(c) bare engine callback    %6.2f ns/call\n", host_to_bare.anchor()->median);
      std::printf("(d) N-API function          %6.2f ns/call\n", host_to_napi.anchor()->median);
      const bool host_ok =
          host_to_bare.Print("a/c host dispatch / bare callback     ", bench::Goal::kAtMost, 1.3);
      const bool wrappable_ok = wrappable_to_bare.Print("b/c wrappable method / bare callback  ",
                                                        bench::Goal::kAtMost, 1.5);
      const std::optional<bench::Summary> napi = host_to_napi.ratios();
      std::printf("a/d host dispatch / N-API function     ratio %.3f [%.3f-%.3f]\n", napi->median,
                  napi->min, napi->max);
      status = host_ok && wrappable_ok ? 0 : 1;
    }
    node::Stop(setup->env());
  }
  setup.reset();
  node::TearDownOncePerProcess();
  return status;
}
