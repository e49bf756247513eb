// GlobalShortcutModule: the native object of the global_shortcut module, set on its exports
// as "globalShortcut". Scripts bind system-wide keyboard shortcuts to functions with it:
// registerAll, register, isRegistered, unregister and unregisterAll. Every method but
// isRegistered needs the ready application. The object keeps the accelerators it registered
// with the process's ShortcutListener, each with its callback, and runs the callback when the
// listener reports a press. Each environment that loads the module has its own object.
//
// Owned by its script wrapper; the isolate's thread only (presses arrive on the main thread,
// the thread of the process's isolate).
#pragma once

#include <v8.h>

#include <map>
#include <vector>

#include "platform/script/script_wrappable.h"
#include "platform/tasks/callbacks/repeatable_callback.h"
#include "platform/ui/events/accelerator.h"
#include "platform/ui/shortcuts/shortcut_listener_observer.h"

namespace host {

class GlobalShortcutModule final : public ui::ShortcutListenerObserver,
                                   public script::ScriptWrappable {
 public:
  static constexpr script::WrapperTypeInfo kWrapperTypeInfo{"GlobalShortcut"};
  // The Error of every method but isRegistered before the application is ready.
  static constexpr std::string_view kNotReadyMessage =
      "globalShortcut cannot be used before the app is ready";

  GlobalShortcutModule();
  ~GlobalShortcutModule() override;

  // All or nothing: when one accelerator is refused, what this call registered is
  // unregistered again and what the object held before keeps its earlier callback.
  bool RegisterAll(const std::vector<ui::Accelerator>& accelerators,
                   const tasks::RepeatableClosure& callback);
  bool Register(const ui::Accelerator& accelerator, const tasks::RepeatableClosure& callback);
  bool IsRegistered(const ui::Accelerator& accelerator) const;
  void Unregister(const ui::Accelerator& accelerator);
  void UnregisterAll();

  // ui::ShortcutListenerObserver:
  void AcceleratorPressed(const ui::Accelerator& accelerator) override;

  const script::WrapperTypeInfo* GetWrapperTypeInfo() const override { return &kWrapperTypeInfo; }

 protected:
  v8::Local<v8::ObjectTemplate> BuildTemplate(v8::Isolate* isolate,
                                              v8::Local<v8::ObjectTemplate> templ) override;

 private:
  // Throws the not-ready Error into the calling isolate when the application is not ready.
  [[nodiscard]] static bool CheckReady();

  std::map<ui::Accelerator, tasks::RepeatableClosure> accelerator_callbacks_;
};

// The initialiser of the module's record.
void InitializeGlobalShortcutModule(v8::Local<v8::Object> exports, v8::Local<v8::Value> module,
                                    v8::Local<v8::Context> context, void* private_data);

}  // namespace host
