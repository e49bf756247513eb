#include "platform/ui/shortcuts/shortcut_listener.h"

#include "platform/ui/shortcuts/shortcut_listener_x11.h"

namespace ui {

ShortcutListener* ShortcutListener::GetInstance() {
  // Never destroyed: observers may still unregister while the process ends.
  static ShortcutListener* const instance = new ShortcutListenerX11();
  return instance;
}

}  // namespace ui
