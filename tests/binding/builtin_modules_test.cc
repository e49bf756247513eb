#include "binding/builtin_modules.h"

#include <gtest/gtest.h>

#include <iterator>
#include <string>

#include "platform/script/string_conversion.h"
#include "tests/support/builtin_module_names.h"
#include "tests/support/script_test_engine.h"

namespace host {
namespace {

void InitializeNothing(v8::Local<v8::Object>, v8::Local<v8::Value>, v8::Local<v8::Context>, void*) {
}

void InitializeMarked(v8::Local<v8::Object> exports, v8::Local<v8::Value>,
                      v8::Local<v8::Context> context, void*) {
  v8::Isolate* const isolate = context->GetIsolate();
  const v8::Maybe<bool> set =
      exports->Set(context, script::StringToScript(isolate, "marked"), v8::True(isolate));
  static_cast<void>(set);
}

bool installed_by_name = false;
bool installed_unknown_name = true;

// As at start-up: a layer above installs initialisers by name, then the records go to the
// runtime.
const bool registered = testing::ScriptTestEngine::RunBeforeStart([] {
  installed_by_name = SetBuiltinModuleInitializer("views", &InitializeMarked);
  installed_unknown_name = SetBuiltinModuleInitializer("no_such_module", &InitializeMarked);
  RegisterBuiltinModules();
});

using BuiltinModulesTest = testing::ScriptTest;

TEST_F(BuiltinModulesTest, EveryModuleIsReachableByItsName) {
  ASSERT_TRUE(registered);
  // Registering again changes nothing (the runtime would otherwise chain a record to itself).
  RegisterBuiltinModules();
  // The runtime has the records now: a later initialiser would never run.
  EXPECT_FALSE(SetBuiltinModuleInitializer("global_shortcut", &InitializeNothing));
  const auto records = BuiltinModuleRecords();
  ASSERT_EQ(records.size(), std::size(testing::kBuiltinModuleNames));
  ASSERT_EQ(records.size(), kBuiltinModuleCount);
  for (std::size_t i = 0; i < records.size(); ++i) {
    const std::string name = testing::kBuiltinModuleNames[i];
    SCOPED_TRACE(name);
    EXPECT_EQ(records[i].nm_modname, name);
    EXPECT_EQ(Eval("typeof process._linkedBinding('" + name + "')"), "object");
  }
  EXPECT_EQ(Eval("Object.keys(process._linkedBinding('application')).length"), "0");
  EXPECT_TRUE(installed_by_name);
  EXPECT_FALSE(installed_unknown_name);
  EXPECT_EQ(Eval("Object.keys(process._linkedBinding('views')).join()"), "marked");
  EXPECT_EQ(
      Eval("try { process._linkedBinding('no_such_module'); 'found' } catch (e) { 'absent' }"),
      "absent");
}

}  // namespace
}  // namespace host
