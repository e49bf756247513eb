// AXEventObserver: told of every accessibility event that a view raises (AXEventNotifier).
// Main (user-interface) thread.
#pragma once

#include "platform/ui/accessibility/ax_node_data.h"

namespace ui {

class View;

class AXEventObserver {
 public:
  // `native_event` tells whether the platform's own accessibility layer is to hear of it.
  virtual void OnViewEvent(View& view, int event, AXNativeEvent native_event) = 0;

 protected:
  ~AXEventObserver() = default;
};

}  // namespace ui
