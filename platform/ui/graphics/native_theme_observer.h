// NativeThemeObserver: what the toolkit's NativeTheme tells its observers. Called on the main
// thread.
#pragma once

namespace ui {

class NativeTheme;

class NativeThemeObserver {
 public:
  // The desktop's theme changed; `theme` is the theme that was observed.
  virtual void OnNativeThemeUpdated(NativeTheme* theme) = 0;

 protected:
  ~NativeThemeObserver() = default;
};

}  // namespace ui
