/*
 * Keeps a process-wide set of the addresses of live nodes, which the constructor and destructor
 * maintain, and answers a handle only if its address is in the set.
 */
#include "platform/ui/views/accessibility_node.h"

#include <unordered_set>

#include "platform/ui/views/platform_window.h"

namespace ui {
namespace {

std::unordered_set<const AccessibilityNode*>& LiveNodes() {
  // Never destroyed, so a node that goes during process exit can still erase itself.
  static auto* const nodes = new std::unordered_set<const AccessibilityNode*>();
  return *nodes;
}

}  // namespace

AccessibilityNode::AccessibilityNode(AccessibilityNodeDelegate* delegate) : delegate_(delegate) {
  LiveNodes().insert(this);
}

AccessibilityNode::~AccessibilityNode() { LiveNodes().erase(this); }

AccessibilityNode* AccessibilityNode::FromNativeAccessible(NativeAccessible handle) {
  const auto* const node = static_cast<const AccessibilityNode*>(handle);
  // The lookup compares addresses and does not read through the handle, which may be stale.
  if (node == nullptr || !LiveNodes().contains(node)) return nullptr;
  return const_cast<AccessibilityNode*>(node);
}

AccessibilityNode* AccessibilityNode::FromNativeWindow(const PlatformWindow* window) {
  if (window == nullptr) return nullptr;
  return FromNativeAccessible(window->accessibility_root());
}

}  // namespace ui
