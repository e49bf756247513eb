#include "platform/ui/graphics/native_theme.h"

namespace ui {

NativeTheme* NativeTheme::GetInstance() {
  // Never destroyed: observers may leave it from exit-time destructors of their own.
  static auto* const theme = new NativeTheme();
  return theme;
}

void NativeTheme::NotifyOnNativeThemeUpdated() {
  observers_.Notify([this](NativeThemeObserver& observer) { observer.OnNativeThemeUpdated(this); });
}

}  // namespace ui
