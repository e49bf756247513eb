// Times a script loop of calls that add two numbers, bound four ways in one embedded runtime:
//   (a) a closure bound through the host's dispatch (CreateFunctionTemplate),
//   (b) a method of a wrappable class through the binding layer's class template, with the
//       receiver check,
//   (c) a bare engine function-template callback,
//   (d) an N-API function.
// Prints ns/call for each and the ratios a/c, b/c and a/d. Usage: binding_dispatch_bench [calls]
#include <node.h>
#include <node_api.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "binding/create_function_template.h"
#include "platform/script/class_template_builder.h"
#include "platform/script/script_wrappable.h"
#include "platform/script/string_conversion.h"
#include "platform/tasks/callbacks/bind.h"

namespace {

using v8::Local;
using v8::Value;

double Add(double a, double b) { return a + b; }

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

void BareAdd(const v8::FunctionCallbackInfo<Value>& info) {
  if (info.Length() < 2 || !info[0]->IsNumber() || !info[1]->IsNumber()) return;
  info.GetReturnValue().Set(info[0].As<v8::Number>()->Value() + info[1].As<v8::Number>()->Value());
}

napi_value NapiAdd(napi_env env, napi_callback_info info) {
  size_t argc = 2;
  napi_value argv[2];
  if (napi_get_cb_info(env, info, &argc, argv, nullptr, nullptr) != napi_ok || argc < 2)
    return nullptr;
  double a = 0;
  double b = 0;
  if (napi_get_value_double(env, argv[0], &a) != napi_ok ||
      napi_get_value_double(env, argv[1], &b) != napi_ok) {
    return nullptr;
  }
  napi_value result = nullptr;
  napi_create_double(env, a + b, &result);
  return result;
}

napi_value InitNapiModule(napi_env env, napi_value exports) {
  napi_value function = nullptr;
  napi_create_function(env, "add", NAPI_AUTO_LENGTH, &NapiAdd, nullptr, &function);
  napi_set_named_property(env, exports, "add", function);
  return exports;
}

napi_module napi_bench_module = {NAPI_MODULE_VERSION, 0,       __FILE__, &InitNapiModule,
                                 "bench_napi",        nullptr, {}};

constexpr int kRounds = 5;

double TimeLoop(v8::Isolate* isolate, Local<v8::Context> context, Local<Value> target,
                const char* call, long calls) {
  // One loop function per target, so that each call site sees one callee.
  const std::string source =
      "(function (target, n) { let s = 0;"
      " for (let i = 0; i < n; i++) s = " +
      std::string(call) + "; return s; })";
  const Local<v8::Function> loop =
      v8::Script::Compile(context, script::StringToScript(isolate, source))
          .ToLocalChecked()
          ->Run(context)
          .ToLocalChecked()
          .As<v8::Function>();
  Local<Value> args[] = {target, v8::Number::New(isolate, static_cast<double>(calls / 10))};
  if (loop->Call(context, context->Global(), 2, args).IsEmpty()) std::exit(1);  // warm-up
  args[1] = v8::Number::New(isolate, static_cast<double>(calls));
  // The best of a few rounds, which drops the noise of other work on the machine.
  double best = 0;
  for (int round = 0; round < kRounds; ++round) {
    const auto start = std::chrono::steady_clock::now();
    const Local<Value> sum = loop->Call(context, context->Global(), 2, args).ToLocalChecked();
    const auto elapsed = std::chrono::steady_clock::now() - start;
    if (sum.As<v8::Number>()->Value() != static_cast<double>(calls)) {
      std::fprintf(stderr, "wrong sum for %s\n", call);
      std::exit(1);
    }
    const double ns =
        std::chrono::duration<double, std::nano>(elapsed).count() / static_cast<double>(calls);
    if (round == 0 || ns < best) best = ns;
  }
  return best;
}

}  // namespace

int main(int argc, char** argv) {
  const long calls = argc > 1 ? std::atol(argv[1]) : 10'000'000;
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

    const double a = TimeLoop(isolate, context, host_add, "target(s, 1)", calls);
    const double b = TimeLoop(isolate, context, wrapper, "target.add(s, 1)", calls);
    const double c = TimeLoop(isolate, context, bare_add, "target(s, 1)", calls);
    const double d = TimeLoop(isolate, context, napi_add, "target(s, 1)", calls);
    std::printf("calls per loop              %ld (best of %d loops)\n", calls, kRounds);
    std::printf("(a) host dispatch           %6.2f ns/call\n", a);
    std::printf("(b) wrappable class method  %6.2f ns/call\n", b);
    std::printf("(c) bare engine callback    %6.2f ns/call\n", c);
    std::printf("(d) N-API function          %6.2f ns/call\n", d);
    std::printf("a/c %.2f (goal <= 1.5)   b/c %.2f (goal <= 2.0)   a/d %.2f (goal <= 0.5)\n", a / c,
                b / c, a / d);
    node::Stop(setup->env());
  }
  setup.reset();
  node::TearDownOncePerProcess();
  return 0;
}
