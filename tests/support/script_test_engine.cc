/*
 * Starts one engine per executable and lends it to test fixtures. Hooks queue up during static
 * initialisation, the first Get runs them and builds either a locked isolate with a full runtime
 * environment or a bare isolate with a context, and both stay entered or alive until exit. Each
 * fixture then opens its own scopes on that shared isolate, so handles end with the test while
 * changes to the global object carry over to later tests. Set-up failures abort the process, since
 * no test could run without the engine.
 */
#include "tests/support/script_test_engine.h"

#include <uv.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <vector>

namespace host::testing {

using v8::Context;
using v8::Isolate;
using v8::Local;
using v8::MaybeLocal;
using v8::String;
using v8::Value;

namespace {

struct StartState {
  std::vector<void (*)()> hooks;
  bool started = false;
};

// A function-local static, because hooks may be queued from static initialisers of other files,
// whose order relative to this file's globals is not fixed.
StartState& GetStartState() {
  static StartState state;
  return state;
}

[[noreturn]] void Fail(const char* what) {
  std::fprintf(stderr, "script test engine: %s\n", what);
  std::abort();
}

// Process-lifetime pieces of the runtime. They are never freed: the engine stays up until the
// executable exits, and keeping them reachable keeps leak checking quiet about values the
// engine still owns.
struct Runtime {
  std::unique_ptr<node::InitializationResult> init;
  std::unique_ptr<node::CommonEnvironmentSetup> setup;
  std::unique_ptr<node::ArrayBufferAllocator> allocator;
  std::unique_ptr<v8::Locker> locker;
};

Runtime* runtime = nullptr;

}  // namespace

// The result is a constant true, so that the call can initialise a file-level variable.
bool ScriptTestEngine::RunBeforeStart(void (*hook)()) {
  StartState& state = GetStartState();
  if (state.started) Fail("RunBeforeStart after the engine started");
  state.hooks.push_back(hook);
  return true;
}

ScriptTestEngine& ScriptTestEngine::Get(EngineLocking locking) {
  static ScriptTestEngine* const engine = new ScriptTestEngine(locking);
  // The static keeps the first caller's kind: a fixture that asks for kUnlocked after another got
  // kLocked ends the run here.
  if (engine->locking_ != locking) Fail("one test executable asked for two kinds of engine");
  return *engine;
}

ScriptTestEngine::ScriptTestEngine(EngineLocking locking) : locking_(locking) {
  StartState& state = GetStartState();
  // Set before the hooks run, so a hook that queues another one aborts instead of growing the
  // vector during this loop.
  state.started = true;
  for (auto* hook : state.hooks) hook();

  runtime = new Runtime;
  runtime->init = node::InitializeOncePerProcess(
      {"script-tests"}, {node::ProcessInitializationFlags::kNoPrintHelpOrVersionOutput});
  if (runtime->init->early_return()) Fail("the runtime's per-process initialisation failed");
  // Given before the context is made, because a context gets its gc function at creation.
  v8::V8::SetFlagsFromString("--expose-gc");
  node::MultiIsolatePlatform* platform = runtime->init->platform();
  platform_ = platform;

  if (locking == EngineLocking::kLocked) {
    std::vector<std::string> errors;
    const std::vector<std::string> args{"script-tests"};
    const std::vector<std::string> exec_args;
    runtime->setup = node::CommonEnvironmentSetup::Create(platform, &errors, args, exec_args);
    if (!runtime->setup) Fail("no runtime environment");
    isolate_ = runtime->setup->isolate();
    environment_ = runtime->setup->env();
    runtime->locker = std::make_unique<v8::Locker>(isolate_);
    // No Exit matches this, so the isolate stays current after the constructor returns.
    isolate_->Enter();
    v8::HandleScope handle_scope(isolate_);
    const Local<Context> context = runtime->setup->context();
    // The local handle dies with the scope above; the global one keeps the context for later
    // tests.
    context_.Reset(isolate_, context);
    Context::Scope context_scope(context);
    // Scripts of the tests reach the runtime's built-in modules through a global `require`.
    if (node::LoadEnvironment(environment_, [](const node::StartExecutionCallbackInfo& info) {
          Isolate* isolate = Isolate::GetCurrent();
          const Local<Context> current = isolate->GetCurrentContext();
          if (!current->Global()
                   ->Set(current, String::NewFromUtf8Literal(isolate, "require"),
                         info.native_require)
                   .FromMaybe(false)) {
            // An empty result makes LoadEnvironment return empty too, which leads to Fail below;
            // undefined counts as success.
            return MaybeLocal<Value>();
          }
          return MaybeLocal<Value>(v8::Undefined(isolate));
        }).IsEmpty()) {
      Fail("the runtime environment did not load");
    }
  } else {
    // The isolate uses this allocator for as long as it lives, so Runtime keeps it for the whole
    // process.
    runtime->allocator = node::ArrayBufferAllocator::Create();
    isolate_ = node::NewIsolate(runtime->allocator.get(), uv_default_loop(), platform);
    if (isolate_ == nullptr) Fail("no isolate");
    isolate_->Enter();
    v8::HandleScope handle_scope(isolate_);
    const Local<Context> context = node::NewContext(isolate_);
    if (context.IsEmpty()) Fail("no context");
    context_.Reset(isolate_, context);
  }
}

// Makes a new local handle on each call, so the caller must have a handle scope open.
Local<Context> ScriptTestEngine::context() const { return context_.Get(isolate_); }

// The members' declaration order matters: the isolate is entered first, then the handle scope
// opens, and it must be open to hold the local context that the last member enters. Destruction
// undoes them in reverse.
ScriptTest::ScriptTest(EngineLocking locking)
    : engine_(ScriptTestEngine::Get(locking)),
      isolate_(engine_.isolate()),
      isolate_scope_(isolate_),
      handle_scope_(isolate_),
      context_scope_(engine_.context()) {}

MaybeLocal<Value> ScriptTest::Run(std::string_view source) {
  Local<String> text;
  if (!String::NewFromUtf8(isolate_, source.data(), v8::NewStringType::kNormal,
                           static_cast<int>(source.size()))
           .ToLocal(&text)) {
    return {};
  }
  Local<v8::Script> script;
  if (!v8::Script::Compile(context(), text).ToLocal(&script)) return {};
  return script->Run(context());
}

std::string ScriptTest::Eval(std::string_view source) {
  // Set up before Run so that it catches compile errors as well as thrown values. "threw nothing"
  // stands for no value and no exception, as when the source could not be made into a string.
  v8::TryCatch try_catch(isolate_);
  Local<Value> result;
  if (Run(source).ToLocal(&result)) return ToText(isolate_, result);
  if (!try_catch.HasCaught()) return "threw nothing";
  return "threw " + ToText(isolate_, try_catch.Exception());
}

void ScriptTest::SetGlobal(std::string_view name, Local<Value> value) {
  const Local<String> key =
      String::NewFromUtf8(isolate_, name.data(), v8::NewStringType::kInternalized,
                          static_cast<int>(name.size()))
          .ToLocalChecked();
  EXPECT_TRUE(context()->Global()->Set(context(), key, value).FromMaybe(false));
}

void ScriptTest::CollectGarbage() {
  isolate_->RequestGarbageCollectionForTesting(Isolate::kFullGarbageCollection);
  // The second round takes objects that became unreachable through callbacks of the first, such as
  // one whose last handle a weak callback reset.
  isolate_->RequestGarbageCollectionForTesting(Isolate::kFullGarbageCollection);
}

void ScriptTest::DrainPlatformTasks() { engine_.platform()->DrainTasks(isolate_); }

std::string ToText(Isolate* isolate, Local<Value> value) {
  if (value.IsEmpty()) return "<empty>";
  v8::TryCatch try_catch(isolate);
  Local<String> text;
  // A symbol or an object whose toString throws ends up here, and the local catch drops the
  // exception so that it does not reach the caller.
  if (!value->ToString(isolate->GetCurrentContext()).ToLocal(&text)) return "<no text>";
  const String::Utf8Value utf8(isolate, text);
  // The explicit length keeps text after an embedded null character.
  return std::string(*utf8, utf8.length());
}

}  // namespace host::testing
