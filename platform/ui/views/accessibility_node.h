// AccessibilityNode: the platform's node of an accessibility tree, made for a delegate that
// gives its data and children. Every live node is known process-wide by its native accessible
// handle, so a handle that no longer names a node maps to null instead of a dangling node. A
// top-level PlatformWindow names its tree's root node. The delegate owns the node; UI thread
// only.
#pragma once

#include "platform/ui/accessibility/accessibility_node_delegate.h"

namespace ui {

class PlatformWindow;

class AccessibilityNode {
 public:
  explicit AccessibilityNode(AccessibilityNodeDelegate* delegate);
  AccessibilityNode(const AccessibilityNode&) = delete;
  AccessibilityNode& operator=(const AccessibilityNode&) = delete;
  ~AccessibilityNode();

  // The node that `handle` names, or null.
  [[nodiscard]] static AccessibilityNode* FromNativeAccessible(NativeAccessible handle);
  // The root of the window's tree, or null (no window, or a window without a tree).
  [[nodiscard]] static AccessibilityNode* FromNativeWindow(const PlatformWindow* window);

  [[nodiscard]] NativeAccessible GetNativeAccessible() const { return this; }
  [[nodiscard]] AccessibilityNodeDelegate* delegate() const { return delegate_; }

 private:
  AccessibilityNodeDelegate* const delegate_;
};

}  // namespace ui
