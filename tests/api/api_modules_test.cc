#include "api/api_modules.h"

#include <gtest/gtest.h>
#include <uv.h>

#include <string>

#include "api/ipc_module.h"
#include "api/native_theme_module.h"
#include "binding/builtin_modules.h"
#include "platform/tasks/loop/main_thread.h"
#include "platform/ui/graphics/native_theme.h"
#include "tests/support/script_test_engine.h"

namespace host {
namespace {

// As at start-up: the modules get their initialisers before the runtime links them.
const bool registered = testing::ScriptTestEngine::RunBeforeStart([] {
  InstallApiModules();
  RegisterBuiltinModules();
});

class ApiModulesTest : public testing::ScriptTest {
 protected:
  // The native theme's module object observes the theme only on the main thread.
  ApiModulesTest() { tasks::MainThread::MarkCurrentThread(); }
};

TEST_F(ApiModulesTest, ObjectModulesExposeTheirObjectUnderOneKey) {
  ASSERT_TRUE(registered);
  struct Case {
    const char* module;
    const char* key;
    const script::WrapperTypeInfo* info;
  } const cases[] = {
      {"native_theme", "nativeTheme", &NativeThemeModule::kWrapperTypeInfo},
      {"ipc", "ipc", &IpcModule::kWrapperTypeInfo},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.module);
    const std::string exports = "process._linkedBinding('" + std::string(c.module) + "')";
    EXPECT_EQ(Eval("Reflect.ownKeys(" + exports + ").join()"), c.key);
    const v8::Local<v8::Value> object = Run(exports + "['" + c.key + "']").ToLocalChecked();
    EXPECT_NE(script::ScriptWrappable::Unwrap(c.info, object), nullptr);
  }
  EXPECT_EQ(Eval("process._linkedBinding('ipc') === process._linkedBinding('ipc')"), "true");
}

// Each worker has an isolate of its own that ends with the worker; a later isolate may take the
// address of an ended one and must not meet the class templates the ended one left. The
// workers' native-theme objects go with their environments and never observe the theme.
TEST_F(ApiModulesTest, WorkersOneAfterAnotherEachGetTheirOwnModuleObject) {
  ASSERT_EQ(Eval(R"js(
      globalThis.seen = [];
      const { Worker } = require('worker_threads');
      let left = 12;
      (function next() {
        if (left-- === 0) { globalThis.workersDone = true; return; }
        const worker = new Worker(
            "process._linkedBinding('native_theme');" +
            "require('worker_threads').parentPort.postMessage(" +
            "Object.keys(process._linkedBinding('ipc')).join())", { eval: true });
        worker.on('message', (keys) => seen.push(keys));
        worker.on('exit', next);
})();
      0)js"),
            "0");
  uv_loop_t* loop = node::GetCurrentEventLoop(isolate());
  for (int i = 0; i < 100000 && Eval("globalThis.workersDone") != "true"; ++i) {
    uv_run(loop, UV_RUN_ONCE);
    DrainPlatformTasks();
  }
  EXPECT_EQ(Eval("seen.length + ' ' + new Set(seen).size + ' ' + seen[0]"), "12 1 ipc");
  // No ended worker's object is left among the theme's observers.
  ui::NativeTheme::GetInstance()->NotifyOnNativeThemeUpdated();
}

// The theme's module object hears of its changes through its wrapper's emit method.
TEST_F(ApiModulesTest, NativeThemeObjectHearsTheTheme) {
  const v8::Local<v8::Value> wrapper =
      Run("process._linkedBinding('native_theme').nativeTheme").ToLocalChecked();
  const NativeThemeModule* const object =
      script::ScriptWrappable::Unwrap<NativeThemeModule>(wrapper);
  ASSERT_NE(object, nullptr);
  ui::NativeTheme* const theme = ui::NativeTheme::GetInstance();
  EXPECT_TRUE(theme->HasObserver(object));
  ASSERT_EQ(Eval(R"js(
      globalThis.heard = [];
      process._linkedBinding('native_theme').nativeTheme.emit =
          (name, event) => heard.push(name + ':' + typeof event);
      0)js"),
            "0");
  theme->NotifyOnNativeThemeUpdated();
  theme->NotifyOnNativeThemeUpdated();
  EXPECT_EQ(Eval("heard.join()"), "updated:object,updated:object");
}

}  // namespace
}  // namespace host
