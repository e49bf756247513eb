// NativeThemeModule: the single native object of the native-theme module, set on the module's
// exports under "nativeTheme". Its script methods come later; for now it is a wrappable class
// without members. Owned by its wrapper; isolate's thread only.
#pragma once

#include "platform/script/script_wrappable.h"

namespace host {

class NativeThemeModule final : public script::ScriptWrappable {
 public:
  static constexpr script::WrapperTypeInfo kWrapperTypeInfo{"NativeTheme"};
  const script::WrapperTypeInfo* GetWrapperTypeInfo() const override { return &kWrapperTypeInfo; }
};

}  // namespace host
