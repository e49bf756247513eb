// AccessibilityNodeData: what one node of an accessibility tree says about itself: its
// number, role, name and further attributes. ToString gives the text form, pieces joined by
// kAccessibilityTextSeparator: "id=<n>", "role=<role>", "name=<name>", then "<key>=<value>"
// for each attribute in order. A plain value; any thread.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace ui {

inline constexpr char kAccessibilityTextSeparator = ',';

struct AccessibilityNodeData {
  int32_t id = 0;
  std::string role;
  std::string name;
  std::vector<std::pair<std::string, std::string>> attributes;

  [[nodiscard]] std::string ToString() const;
};

}  // namespace ui
