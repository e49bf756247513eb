// ScriptTestEngine and ScriptTest: a real embedded Node 18 engine for tests.
//
// The engine starts on first use and lives until the test executable exits: the runtime's
// per-process initialisation, one isolate with one context, and in the locked kind also a
// runtime environment (so that `process`, `process._linkedBinding` and a global `require` of
// the runtime's built-in modules exist). The locked kind
// holds the engine's isolate lock for the whole run, as the host does; the unlocked kind
// never creates a v8::Locker, so the engine's locking facility stays inactive in that
// executable. One executable uses one kind. Garbage collection can be forced (the engine
// runs with --expose-gc). Everything runs on the thread that first used the engine.
//
// A test derives from ScriptTest, which enters the isolate, a handle scope and the context
// for each test:
//
//   class MyTest : public host::testing::ScriptTest {};
//   TEST_F(MyTest, Adds) { EXPECT_EQ(Eval("1 + 2"), "3"); }
//
// Locals made directly in a test body belong to the test's handle scope and keep their
// values alive; make values that a test wants collected inside an inner v8::HandleScope.
#pragma once

#include <gtest/gtest.h>
#include <node.h>
#include <v8.h>

#include <string>
#include <string_view>

namespace host::testing {

enum class EngineLocking { kLocked, kUnlocked };

class ScriptTestEngine {
 public:
  ScriptTestEngine(const ScriptTestEngine&) = delete;
  ScriptTestEngine& operator=(const ScriptTestEngine&) = delete;

  // Queues `hook` to run just before the runtime's per-process initialisation (for example
  // to register linked modules, which the runtime only accepts before it). Only before the
  // engine has started; call it from a static initialiser of the test file.
  static bool RunBeforeStart(void (*hook)());

  // Starts the engine of the given kind on first call; later calls must ask for the same kind.
  [[nodiscard]] static ScriptTestEngine& Get(EngineLocking locking);

  [[nodiscard]] v8::Isolate* isolate() const { return isolate_; }
  [[nodiscard]] v8::Local<v8::Context> context() const;
  // The runtime environment of the context; null in the unlocked kind.
  [[nodiscard]] node::Environment* environment() const { return environment_; }
  [[nodiscard]] EngineLocking locking() const { return locking_; }
  [[nodiscard]] node::MultiIsolatePlatform* platform() const { return platform_; }

 private:
  explicit ScriptTestEngine(EngineLocking locking);

  EngineLocking locking_;
  v8::Isolate* isolate_ = nullptr;
  node::Environment* environment_ = nullptr;
  node::MultiIsolatePlatform* platform_ = nullptr;
  v8::Global<v8::Context> context_;
};

class ScriptTest : public ::testing::Test {
 protected:
  explicit ScriptTest(EngineLocking locking = EngineLocking::kLocked);

  [[nodiscard]] v8::Isolate* isolate() const { return isolate_; }
  [[nodiscard]] v8::Local<v8::Context> context() const { return isolate_->GetCurrentContext(); }
  [[nodiscard]] node::Environment* environment() const { return engine_.environment(); }

  // Compiles and runs `source` in the context; empty when it does not compile or throws, in
  // which case the exception is left pending for the caller's own v8::TryCatch, if any.
  v8::MaybeLocal<v8::Value> Run(std::string_view source);
  // Runs `source` and gives its completion value as text, or "threw " followed by the text of
  // the exception ("threw TypeError: ...") when it throws.
  [[nodiscard]] std::string Eval(std::string_view source);
  // Sets a property of the global object, for handing native values to scripts.
  void SetGlobal(std::string_view name, v8::Local<v8::Value> value);
  // A full collection; weak callbacks, second passes included, have run when it returns.
  void CollectGarbage();
  // Runs the tasks that the engine has posted to the platform for this isolate (among them the
  // second weak passes of collections that scripts set off).
  void DrainPlatformTasks();

 private:
  ScriptTestEngine& engine_;
  v8::Isolate* isolate_;
  v8::Isolate::Scope isolate_scope_;
  v8::HandleScope handle_scope_;
  v8::Context::Scope context_scope_;
};

// The UTF-8 text of a script value's string form; "<empty>" for an empty handle.
[[nodiscard]] std::string ToText(v8::Isolate* isolate, v8::Local<v8::Value> value);

}  // namespace host::testing
