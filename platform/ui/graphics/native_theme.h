// NativeTheme: the toolkit's native theme of the process: the desktop's look that native
// widgets follow. Observers hear when it changes; each must remove itself before it is
// destroyed. The process's theme is made on first use and lives until the process ends.
// Main thread only.
#pragma once

#include "platform/ui/base/observer_set.h"
#include "platform/ui/graphics/native_theme_observer.h"

namespace ui {

class NativeTheme {
 public:
  NativeTheme(const NativeTheme&) = delete;
  NativeTheme& operator=(const NativeTheme&) = delete;

  [[nodiscard]] static NativeTheme* GetInstance();

  void AddObserver(NativeThemeObserver* observer) { observers_.Add(observer); }
  void RemoveObserver(NativeThemeObserver* observer) { observers_.Remove(observer); }
  [[nodiscard]] bool HasObserver(const NativeThemeObserver* observer) const {
    return observers_.Has(observer);
  }

  // Tells every observer that the theme changed.
  void NotifyOnNativeThemeUpdated();

 private:
  NativeTheme() = default;

  ObserverSet<NativeThemeObserver> observers_;
};

}  // namespace ui
