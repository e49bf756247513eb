#include "api/api_modules.h"

#include "api/global_shortcut_module.h"
#include "api/ipc_module.h"
#include "api/message_channel_module.h"
#include "api/native_theme_module.h"
#include "binding/builtin_modules.h"
#include "platform/tasks/logging/check.h"

namespace host {

void InstallApiModules() {
  TASKS_CHECK(SetBuiltinModuleInitializer("global_shortcut", &InitializeGlobalShortcutModule));
  TASKS_CHECK(SetBuiltinModuleInitializer("message_channel", &InitializeMessageChannelModule));
  TASKS_CHECK(SetBuiltinModuleInitializer("native_theme", &InitializeNativeThemeModule));
  TASKS_CHECK(SetBuiltinModuleInitializer("ipc", &InitializeIpcModule));
}

}  // namespace host
