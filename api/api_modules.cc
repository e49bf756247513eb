/*
 * Connects the global_shortcut built-in module to its initialiser; a refused name or initialiser
 * trips the check.
 */
#include "api/api_modules.h"

#include "api/global_shortcut_module.h"
#include "binding/builtin_modules.h"
#include "platform/tasks/check.h"

namespace host {

void InstallApiModules() {
  TASKS_CHECK(SetBuiltinModuleInitializer("global_shortcut", &InitializeGlobalShortcutModule));
}

}  // namespace host
