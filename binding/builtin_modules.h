// The table of the 45 built-in script modules: their names in a fixed order, each with an empty
// initialiser until the layer that holds the module's code installs its own by name (the
// modules live above this layer). RegisterBuiltinModules hands the records to the embedded
// runtime in that order; it must run before the runtime's per-process initialisation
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

// Makes `initializer` the initialiser of the module `name`. Only before RegisterBuiltinModules;
// false for a name that is not a built-in module or once the modules are registered.
[[nodiscard]] bool SetBuiltinModuleInitializer(std::string_view name,
                                               ModuleInitializer initializer);

}  // namespace host
