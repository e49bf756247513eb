// AXNodeData: what a view tells assistive technology about itself, a role and a name, and
// the numbers of the roles and events that the toolkit's views use. Plain values; any thread.
#pragma once

#include <string>

namespace ui {

enum AXRole : int {
  kAXRoleNone = 0,
  kAXRoleMenuListPopup = 122,
  kAXRoleMenuListOption = 124,
};

enum AXEvent : int {
  kAXEventMenuPopupEnd = 29,
  kAXEventMenuPopupStart = 33,
  kAXEventSelection = 45,
};

// Whether the platform's own accessibility layer is also to hear of an event.
enum class AXNativeEvent { kSkip, kSend };

struct AXNodeData {
  int role = kAXRoleNone;
  std::u16string name;

  friend bool operator==(const AXNodeData&, const AXNodeData&) = default;
};

}  // namespace ui
