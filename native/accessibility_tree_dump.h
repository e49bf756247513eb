// The text dump of an accessibility tree, filtered piece by piece. Each node gives one line:
// two "+" per level below the root, then the pieces of the node's text form that the filters
// take, each followed by ",", then a line end; children follow their parent in index order.
// A piece is taken when the last filter whose pattern matches it takes it: mode 0 takes it,
// mode 1 takes it unless it is an attribute without a value, mode 2 leaves it out, and other
// modes have no effect. Without filters no piece is taken. UI thread only.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/ui/views/accessibility_node.h"

namespace host {

struct TreeFilter {
  std::string pattern;
  int32_t mode = 0;
};

// Appends a filter of `mode` for each non-empty piece of `text` between separators.
void AddTreeFilters(std::vector<TreeFilter>* filters, std::string_view text, int32_t mode);

// Empty for a null node; `depth` is 0 for the root.
[[nodiscard]] std::string DumpTreeAsText(const ui::AccessibilityNode* node, int32_t depth,
                                         const std::vector<TreeFilter>& filters);

}  // namespace host
