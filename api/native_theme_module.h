// NativeThemeModule: the single native object of the native-theme module, set on the module's
// exports under "nativeTheme". Made on the main thread, it observes the toolkit's native theme
// from its construction to its destruction and emits "updated" on its wrapper when the theme
// changes; objects of other threads' isolates (workers) observe nothing, since the theme lives
// on the main thread. Owned by its wrapper; when the wrapper outlives the runtime environment
// that made the object, the environment's clean-up deletes it. Its isolate's thread only.
#pragma once

#include <v8.h>

#include "platform/script/script_wrappable.h"
#include "platform/ui/graphics/native_theme_observer.h"

namespace host {

class NativeThemeModule final : public script::ScriptWrappable, public ui::NativeThemeObserver {
 public:
  static constexpr script::WrapperTypeInfo kWrapperTypeInfo{"NativeTheme"};
  static constexpr char kUpdatedEvent[] = "updated";

  // In a context of a runtime environment.
  explicit NativeThemeModule(v8::Isolate* isolate);
  NativeThemeModule(const NativeThemeModule&) = delete;
  NativeThemeModule& operator=(const NativeThemeModule&) = delete;
  ~NativeThemeModule() override;

  const script::WrapperTypeInfo* GetWrapperTypeInfo() const override { return &kWrapperTypeInfo; }

  // ui::NativeThemeObserver:
  void OnNativeThemeUpdated(ui::NativeTheme* theme) override;

 private:
  static void DeleteWithEnvironment(void* object);

  v8::Isolate* const isolate_;
  // The environment's context: its clean-up hooks are found through it.
  v8::Global<v8::Context> context_;
  const bool observing_;
  bool deleted_with_environment_ = false;
};

// The initialiser of the module's record.
void InitializeNativeThemeModule(v8::Local<v8::Object> exports, v8::Local<v8::Value> module,
                                 v8::Local<v8::Context> context, void* private_data);

}  // namespace host
