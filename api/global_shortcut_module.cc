#include "api/global_shortcut_module.h"

#include <algorithm>
#include <optional>
#include <utility>

#include "binding/error_thrower.h"
#include "binding/initialize_object_module.h"
#include "binding/script_value_conversion.h"
#include "common/keyboard/accelerator_conversion.h"
#include "core/application.h"
#include "core/application_services.h"
#include "platform/script/class_template_builder.h"
#include "platform/ui/shortcuts/shortcut_listener.h"

namespace host {

namespace {

using v8::Isolate;
using v8::Local;

bool ApplicationIsReady() {
  // The services object, and the application with it, are gone after the shutdown.
  if (GetApplicationServices() == nullptr) return false;
  const Application* application = GetApplication();
  return application != nullptr && application->is_ready();
}

ui::ShortcutListener* Listener() { return ui::ShortcutListener::GetInstance(); }

}  // namespace

GlobalShortcutModule::GlobalShortcutModule() = default;

GlobalShortcutModule::~GlobalShortcutModule() {
  // Unlike the script method, never throws: a module that the application never saw ready
  // registered nothing.
  if (!ApplicationIsReady()) return;
  accelerator_callbacks_.clear();
  Listener()->UnregisterAccelerators(this);
}

bool GlobalShortcutModule::CheckReady() {
  if (ApplicationIsReady()) return true;
  // The calling isolate: a worker's module must not throw into the main thread's isolate.
  ErrorThrower(Isolate::GetCurrent()).ThrowError(kNotReadyMessage);
  // The Error is already thrown at this point, so callers must return at once without doing more
  // work.
  return false;
}

bool GlobalShortcutModule::RegisterAll(const std::vector<ui::Accelerator>& accelerators,
                                       const tasks::RepeatableClosure& callback) {
  // Register checks too, but an empty list never reaches it: without this line such a call would
  // return true before the application is ready.
  if (!CheckReady()) return false;
  // What each accelerator had before this call, in the order first touched: no callback for
  // one that was new.
  std::vector<std::pair<ui::Accelerator, std::optional<tasks::RepeatableClosure>>> earlier;
  for (const ui::Accelerator& accelerator : accelerators) {
    const auto held = accelerator_callbacks_.find(accelerator);
    // Equal means that neither sorts before the other, which is also how the map compares its
    // keys.
    const bool seen = std::any_of(earlier.begin(), earlier.end(), [&](const auto& entry) {
      return !(entry.first < accelerator) && !(accelerator < entry.first);
    });
    // Must be read before Register, which overwrites the entry.
    std::optional<tasks::RepeatableClosure> before;
    if (held != accelerator_callbacks_.end()) before = held->second;
    if (Register(accelerator, callback)) {
      // Only the first touch counts. Say A held f and the call passes g for [A, B, A, C]: an
      // accepted second A would record g as its earlier callback. When C is refused, A gets f back
      // and B, which was new, is unregistered.
      if (!seen) earlier.emplace_back(accelerator, std::move(before));
      continue;
    }
    for (auto& [registered, previous] : earlier) {
      if (previous) {
        // The listener still has this accelerator for the object, so only the callback needs
        // restoring.
        accelerator_callbacks_[registered] = std::move(*previous);
      } else {
        Unregister(registered);
      }
    }
    return false;
  }
  return true;
}

bool GlobalShortcutModule::Register(const ui::Accelerator& accelerator,
                                    const tasks::RepeatableClosure& callback) {
  if (!CheckReady()) return false;
  // The listener is asked first: a refusal leaves the map, and any older callback for this
  // accelerator, as it was.
  if (!Listener()->RegisterAccelerator(accelerator, this)) return false;
  accelerator_callbacks_[accelerator] = callback;
  return true;
}

bool GlobalShortcutModule::IsRegistered(const ui::Accelerator& accelerator) const {
  // Answers from this object's own map, so a shortcut held elsewhere gives false.
  return accelerator_callbacks_.contains(accelerator);
}

void GlobalShortcutModule::Unregister(const ui::Accelerator& accelerator) {
  if (!CheckReady()) return;
  // An accelerator this object does not hold stops here and never reaches the listener.
  if (accelerator_callbacks_.erase(accelerator) == 0) return;
  Listener()->UnregisterAccelerator(accelerator, this);
}

void GlobalShortcutModule::UnregisterAll() {
  if (!CheckReady()) return;
  accelerator_callbacks_.clear();
  Listener()->UnregisterAccelerators(this);
}

void GlobalShortcutModule::AcceleratorPressed(const ui::Accelerator& accelerator) {
  const auto found = accelerator_callbacks_.find(accelerator);
  if (found == accelerator_callbacks_.end()) return;
  // A copy: the callback may unregister its own accelerator while it runs.
  const tasks::RepeatableClosure callback = found->second;
  // The iterator must not be used after this call, since the callback may have erased its entry.
  callback.Run();
}

Local<v8::ObjectTemplate> GlobalShortcutModule::BuildTemplate(Isolate* isolate,
                                                              Local<v8::ObjectTemplate> templ) {
  return script::ClassTemplateBuilder(isolate, templ)
      .SetMethod<&GlobalShortcutModule::RegisterAll>("registerAll")
      .SetMethod<&GlobalShortcutModule::Register>("register")
      .SetMethod<&GlobalShortcutModule::IsRegistered>("isRegistered")
      .SetMethod<&GlobalShortcutModule::Unregister>("unregister")
      .SetMethod<&GlobalShortcutModule::UnregisterAll>("unregisterAll")
      .Build();
}

void InitializeGlobalShortcutModule(Local<v8::Object> exports, Local<v8::Value>,
                                    Local<v8::Context> context, void*) {
  InitializeObjectModule<GlobalShortcutModule>(exports, context, "globalShortcut");
}

}  // namespace host
