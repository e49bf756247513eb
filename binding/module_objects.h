// The single native objects of the three object modules, set on the modules' exports under
// "globalShortcut", "nativeTheme" and "ipc". Their script methods come later; for now each is
// a wrappable class without members. Owned by their wrappers; isolate's thread only.
#pragma once

#include "platform/script/script_wrappable.h"

namespace host {

class GlobalShortcutModule final : public script::ScriptWrappable {
 public:
  static constexpr script::WrapperTypeInfo kWrapperTypeInfo{"GlobalShortcut"};
  const script::WrapperTypeInfo* GetWrapperTypeInfo() const override { return &kWrapperTypeInfo; }
};

class NativeThemeModule final : public script::ScriptWrappable {
 public:
  static constexpr script::WrapperTypeInfo kWrapperTypeInfo{"NativeTheme"};
  const script::WrapperTypeInfo* GetWrapperTypeInfo() const override { return &kWrapperTypeInfo; }
};

class IpcModule final : public script::ScriptWrappable {
 public:
  static constexpr script::WrapperTypeInfo kWrapperTypeInfo{"Ipc"};
  const script::WrapperTypeInfo* GetWrapperTypeInfo() const override { return &kWrapperTypeInfo; }
};

}  // namespace host
