#include "api/native_theme_module.h"

#include <node.h>

#include "binding/emit_event.h"
#include "binding/initialize_object_module.h"
#include "platform/tasks/loop/main_thread.h"
#include "platform/ui/graphics/native_theme.h"

namespace host {

NativeThemeModule::NativeThemeModule(v8::Isolate* isolate)
    : isolate_(isolate),
      context_(isolate, isolate->GetCurrentContext()),
      observing_(tasks::MainThread::IsCurrent()) {
  // The theme outlives every environment; the object must not.
  node::AddEnvironmentCleanupHook(isolate, &NativeThemeModule::DeleteWithEnvironment, this);
  if (observing_) ui::NativeTheme::GetInstance()->AddObserver(this);
}

NativeThemeModule::~NativeThemeModule() {
  if (observing_) ui::NativeTheme::GetInstance()->RemoveObserver(this);
  if (!deleted_with_environment_) {
    const v8::HandleScope handle_scope(isolate_);
    const v8::Context::Scope context_scope(context_.Get(isolate_));
    node::RemoveEnvironmentCleanupHook(isolate_, &NativeThemeModule::DeleteWithEnvironment, this);
  }
}

void NativeThemeModule::DeleteWithEnvironment(void* object) {
  auto* const module = static_cast<NativeThemeModule*>(object);
  module->deleted_with_environment_ = true;
  delete module;
}

void NativeThemeModule::OnNativeThemeUpdated(ui::NativeTheme* /*theme*/) {
  static_cast<void>(EmitFromNative(isolate_, this, kUpdatedEvent));
}

void InitializeNativeThemeModule(v8::Local<v8::Object> exports, v8::Local<v8::Value> /*module*/,
                                 v8::Local<v8::Context> context, void* /*private_data*/) {
  InitializeObjectModule<NativeThemeModule>(exports, context, "nativeTheme");
}

}  // namespace host
