#include "binding/native_theme_module.h"

#include "binding/emit_event.h"
#include "platform/tasks/main_thread.h"
#include "platform/ui/native_theme.h"

namespace host {

NativeThemeModule::NativeThemeModule(v8::Isolate* isolate)
    : isolate_(isolate), observing_(tasks::MainThread::IsCurrent()) {
  if (observing_) ui::NativeTheme::GetInstance()->AddObserver(this);
}

NativeThemeModule::~NativeThemeModule() {
  if (observing_) ui::NativeTheme::GetInstance()->RemoveObserver(this);
}

void NativeThemeModule::OnNativeThemeUpdated(ui::NativeTheme* /*theme*/) {
  static_cast<void>(EmitFromNative(isolate_, this, kUpdatedEvent));
}

}  // namespace host
