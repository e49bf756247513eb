// ShortcutListener: the process-wide listener for global (system-wide) keyboard shortcuts.
// Observers register accelerators with it and hear of their presses. An accelerator belongs
// to at most one observer at a time; registering it again for the same observer succeeds and
// changes nothing. An observer must unregister its accelerators before it is destroyed.
//
// Main thread only: registration, unregistration and press reports all happen there (presses
// are reported from tasks of the main thread's MessageLoop).
#pragma once

#include "platform/ui/events/accelerator.h"
#include "platform/ui/shortcuts/shortcut_listener_observer.h"

namespace ui {

class ShortcutListener {
 public:
  ShortcutListener(const ShortcutListener&) = delete;
  ShortcutListener& operator=(const ShortcutListener&) = delete;
  virtual ~ShortcutListener() = default;

  // The process's listener, made on first use; it lives until the process ends.
  [[nodiscard]] static ShortcutListener* GetInstance();

  // False when the accelerator cannot be had: another observer or another program holds it,
  // the key does not exist on this keyboard, or there is no desktop to listen to.
  [[nodiscard]] virtual bool RegisterAccelerator(const Accelerator& accelerator,
                                                 ShortcutListenerObserver* observer) = 0;
  // Nothing happens unless `observer` holds `accelerator`.
  virtual void UnregisterAccelerator(const Accelerator& accelerator,
                                     ShortcutListenerObserver* observer) = 0;
  virtual void UnregisterAccelerators(ShortcutListenerObserver* observer) = 0;
  // Releases every accelerator and the connection to the desktop; registrations fail from
  // now on. For the end of the process.
  virtual void ShutDown() = 0;

 protected:
  ShortcutListener() = default;
};

}  // namespace ui
