// The 45 built-in script modules. RegisterBuiltinModules hands their records to the embedded
// runtime in their fixed order; it must run before the runtime's per-process initialisation
// (the runtime links only records registered before it) and registers once per process
// however often it is called. Start-up thread.
#pragma once

#include <cstddef>
#include <span>
#include <string_view>

#include "binding/linked_module_record.h"

namespace host {

inline constexpr size_t kBuiltinModuleCount = 45;

void RegisterBuiltinModules();

// The records in registration order (their names are the runtime names of the modules).
[[nodiscard]] std::span<const LinkedModuleRecord> BuiltinModuleRecords();

// Makes `initializer` the initialiser of the module `name`, for modules whose code lives in a
// layer above this one. Only before RegisterBuiltinModules; false for a name that is not a
// built-in module or once the modules are registered.
[[nodiscard]] bool SetBuiltinModuleInitializer(std::string_view name,
                                               ModuleInitializer initializer);

void RegisterGlobalShortcutModule();
void RegisterMessagePortModule();
void RegisterNativeThemeModule();
void RegisterIpcModule();

}  // namespace host
