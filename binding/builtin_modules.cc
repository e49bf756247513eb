#include "binding/builtin_modules.h"

#include <array>
#include <mutex>
#include <string_view>

namespace host {

namespace {

using v8::Context;
using v8::Local;
using v8::Object;
using v8::Value;

// Leaves the exports object as it came in: a module with this initialiser can be found by name but
// gains nothing until SetBuiltinModuleInitializer replaces it.
void InitializeEmptyModule(Local<Object>, Local<Value>, Local<Context>, void*) {}

// Registration order; the runtime finds each module under its name.
std::array<LinkedModuleRecord, kBuiltinModuleCount> records = {
    MakeLinkedModuleRecord("application", &InitializeEmptyModule),
    MakeLinkedModuleRecord("app_event", &InitializeEmptyModule),
    MakeLinkedModuleRecord("web_view", &InitializeEmptyModule),
    MakeLinkedModuleRecord("system", &InitializeEmptyModule),
    MakeLinkedModuleRecord("power_monitor", &InitializeEmptyModule),
    MakeLinkedModuleRecord("screen", &InitializeEmptyModule),
    MakeLinkedModuleRecord("clipboard", &InitializeEmptyModule),
    MakeLinkedModuleRecord("shell", &InitializeEmptyModule),
    MakeLinkedModuleRecord("global_shortcut", &InitializeEmptyModule),
    MakeLinkedModuleRecord("dialog", &InitializeEmptyModule),
    MakeLinkedModuleRecord("notification", &InitializeEmptyModule),
    MakeLinkedModuleRecord("message_channel", &InitializeEmptyModule),
    MakeLinkedModuleRecord("tray", &InitializeEmptyModule),
    MakeLinkedModuleRecord("event_relay", &InitializeEmptyModule),
    MakeLinkedModuleRecord("taskbar", &InitializeEmptyModule),
    MakeLinkedModuleRecord("jump_list", &InitializeEmptyModule),
    MakeLinkedModuleRecord("url_scheme", &InitializeEmptyModule),
    MakeLinkedModuleRecord("login_items", &InitializeEmptyModule),
    MakeLinkedModuleRecord("system_colors", &InitializeEmptyModule),
    MakeLinkedModuleRecord("session", &InitializeEmptyModule),
    MakeLinkedModuleRecord("window", &InitializeEmptyModule),
    MakeLinkedModuleRecord("menu", &InitializeEmptyModule),
    MakeLinkedModuleRecord("accelerator", &InitializeEmptyModule),
    MakeLinkedModuleRecord("web_contents", &InitializeEmptyModule),
    MakeLinkedModuleRecord("frame", &InitializeEmptyModule),
    MakeLinkedModuleRecord("value_tree", &InitializeEmptyModule),
    MakeLinkedModuleRecord("thread_relay", &InitializeEmptyModule),
    MakeLinkedModuleRecord("browser_view", &InitializeEmptyModule),
    MakeLinkedModuleRecord("command_line", &InitializeEmptyModule),
    MakeLinkedModuleRecord("environment", &InitializeEmptyModule),
    MakeLinkedModuleRecord("process_info", &InitializeEmptyModule),
    MakeLinkedModuleRecord("script_util", &InitializeEmptyModule),
    MakeLinkedModuleRecord("feature_flags", &InitializeEmptyModule),
    MakeLinkedModuleRecord("field_trials", &InitializeEmptyModule),
    MakeLinkedModuleRecord("native_theme", &InitializeEmptyModule),
    MakeLinkedModuleRecord("settings", &InitializeEmptyModule),
    MakeLinkedModuleRecord("spell_check", &InitializeEmptyModule),
    MakeLinkedModuleRecord("script_context", &InitializeEmptyModule),
    MakeLinkedModuleRecord("worker_runtime", &InitializeEmptyModule),
    MakeLinkedModuleRecord("value_bridge", &InitializeEmptyModule),
    MakeLinkedModuleRecord("crash_annotations", &InitializeEmptyModule),
    MakeLinkedModuleRecord("ipc", &InitializeEmptyModule),
    MakeLinkedModuleRecord("host_service", &InitializeEmptyModule),
    MakeLinkedModuleRecord("views", &InitializeEmptyModule),
    MakeLinkedModuleRecord("sandbox_info", &InitializeEmptyModule),
};

std::once_flag registered;
// Written inside the call_once body but read by SetBuiltinModuleInitializer without a lock, which
// relies on both running on the start-up thread.
bool registration_started = false;

}  // namespace

void RegisterLinkedModule(LinkedModuleRecord* record) { node_module_register(record); }

void RegisterBuiltinModules() {
  // The runtime chains the records through themselves, so a second registration would loop.
  std::call_once(registered, [] {
    // Set before the loop, so no initialiser can be swapped once the first record is with the
    // runtime.
    registration_started = true;
    for (LinkedModuleRecord& record : records) RegisterLinkedModule(&record);
  });
}

std::span<const LinkedModuleRecord> BuiltinModuleRecords() { return records; }

bool SetBuiltinModuleInitializer(std::string_view name, ModuleInitializer initializer) {
  if (registration_started) return false;
  for (LinkedModuleRecord& record : records) {
    // Compares text, not pointers, and must match exactly: "native_theme" finds entry 34,
    // "nativeTheme" finds nothing.
    if (name != record.nm_modname) continue;
    // Overwrites the record in place, so the last call for a name before registration wins.
    record.nm_context_register_func = initializer;
    return true;
  }
  return false;
}

}  // namespace host
