// AccessibilityNodeDelegate: the object behind one AccessibilityNode, which gives the node's
// data and its children. Children are handed out as native accessible handles; the node of a
// handle is found with AccessibilityNode::FromNativeAccessible (null once it is gone). The
// delegate owns its node. UI thread only.
#pragma once

#include "platform/ui/accessibility/accessibility_node_data.h"

namespace ui {

// Opaque: the address of a live AccessibilityNode, or a stale or foreign value.
using NativeAccessible = const void*;

class AccessibilityNodeDelegate {
 public:
  [[nodiscard]] virtual const AccessibilityNodeData& GetData() const = 0;
  [[nodiscard]] virtual int GetChildCount() const = 0;
  // Null for an index out of range.
  [[nodiscard]] virtual NativeAccessible ChildAtIndex(int index) const = 0;

 protected:
  virtual ~AccessibilityNodeDelegate() = default;
};

}  // namespace ui
