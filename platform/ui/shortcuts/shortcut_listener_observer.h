// ShortcutListenerObserver: what a ShortcutListener tells about the accelerators that an
// observer registered. Called on the main thread.
#pragma once

#include "platform/ui/events/accelerator.h"

namespace ui {

class ShortcutListenerObserver {
 public:
  // One of this observer's accelerators was pressed, anywhere on the desktop.
  virtual void AcceleratorPressed(const Accelerator& accelerator) = 0;

 protected:
  ~ShortcutListenerObserver() = default;
};

}  // namespace ui
