#include "platform/ui/accessibility/accessibility_node_data.h"

namespace ui {

std::string AccessibilityNodeData::ToString() const {
  std::string text = "id=" + std::to_string(id);
  auto append = [&text](const std::string& key, const std::string& value) {
    text += kAccessibilityTextSeparator;
    text += key;
    text += '=';
    text += value;
  };
  append("role", role);
  append("name", name);
  for (const auto& [key, value] : attributes) append(key, value);
  return text;
}

}  // namespace ui
