// TestAccessibilityNode: a node of a test accessibility tree with fixed data. Its children are
// native accessible handles, so a stale handle can stand among them. For tests and
// benchmarks; UI thread only.
#pragma once

#include <utility>
#include <vector>

#include "platform/ui/views/accessibility_node.h"

namespace host::testing {

class TestAccessibilityNode : public ui::AccessibilityNodeDelegate {
 public:
  explicit TestAccessibilityNode(ui::AccessibilityNodeData data)
      : data_(std::move(data)), node_(this) {}

  const ui::AccessibilityNodeData& GetData() const override { return data_; }
  int GetChildCount() const override { return static_cast<int>(children.size()); }
  ui::NativeAccessible ChildAtIndex(int index) const override {
    return index >= 0 && index < GetChildCount() ? children[static_cast<size_t>(index)] : nullptr;
  }

  [[nodiscard]] ui::NativeAccessible handle() const { return node_.GetNativeAccessible(); }
  [[nodiscard]] const ui::AccessibilityNode* node() const { return &node_; }

  std::vector<ui::NativeAccessible> children;

 private:
  ui::AccessibilityNodeData data_;
  ui::AccessibilityNode node_;
};

}  // namespace host::testing
