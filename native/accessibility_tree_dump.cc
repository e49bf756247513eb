#include "native/accessibility_tree_dump.h"

#include <array>

#include "native/accessibility_page_texts.h"
#include "platform/tasks/strings/pattern_match.h"
#include "platform/tasks/strings/string_split.h"

namespace host {
namespace {

enum class FilterEffect { kTake, kTakeUnlessEmpty, kLeaveOut, kNone };

// Indexed by TreeFilter::mode, so the order of the entries is the meaning of the mode numbers.
constexpr std::array<FilterEffect, 4> kEffectOfMode = {
    FilterEffect::kTake, FilterEffect::kTakeUnlessEmpty, FilterEffect::kLeaveOut,
    FilterEffect::kNone};

constexpr char kSeparator[] = {ui::kAccessibilityTextSeparator, '\0'};

// Whitespace is kept, so a blank beside a separator in the pattern text becomes part of the
// pattern.
std::vector<std::string> Pieces(std::string_view text) {
  return tasks::SplitString(text, kSeparator, tasks::SplitWhitespace::kKeep,
                            tasks::SplitParts::kNonEmpty);
}

// There is no early exit, as a later filter may reverse an earlier one. With "*" in mode 0 and
// then "name*" in mode 1, name="OK" stays taken while name="" is dropped again.
bool IsTaken(const std::string& piece, const std::vector<TreeFilter>& filters) {
  bool taken = false;
  for (const TreeFilter& filter : filters) {
    // Keeps the array index below in range for unknown modes.
    if (filter.mode < 0 || filter.mode >= static_cast<int32_t>(kEffectOfMode.size())) continue;
    if (!tasks::MatchPattern(piece, filter.pattern)) continue;
    switch (kEffectOfMode[static_cast<size_t>(filter.mode)]) {
      case FilterEffect::kTake:
        taken = true;
        break;
      case FilterEffect::kTakeUnlessEmpty:
        taken = !tasks::MatchPattern(piece, accessibility_page::kEmptyValuePattern);
        break;
      case FilterEffect::kLeaveOut:
        taken = false;
        break;
      case FilterEffect::kNone:
        break;
    }
  }
  return taken;
}

void Dump(const ui::AccessibilityNode* node, int32_t depth, const std::vector<TreeFilter>& filters,
          std::string* out) {
  if (node == nullptr) return;
  out->append(2 * static_cast<size_t>(depth), '+');
  const ui::AccessibilityNodeDelegate* const delegate = node->delegate();
  // Without filters no piece could be taken, so the node's text is not even built.
  if (!filters.empty()) {
    for (const std::string& piece : Pieces(delegate->GetData().ToString())) {
      if (!IsTaken(piece, filters)) continue;
      out->append(piece);
      out->push_back(ui::kAccessibilityTextSeparator);
    }
  }
  out->push_back('\n');
  // A null child adds no line, by the check at the top. The recursion goes as deep as the tree.
  for (int i = 0; i < delegate->GetChildCount(); ++i) {
    Dump(ui::AccessibilityNode::FromNativeAccessible(delegate->ChildAtIndex(i)), depth + 1, filters,
         out);
  }
}

}  // namespace

void AddTreeFilters(std::vector<TreeFilter>* filters, std::string_view text, int32_t mode) {
  for (std::string& piece : Pieces(text)) filters->push_back(TreeFilter{std::move(piece), mode});
}

// One buffer for the whole tree: appending each child's own text would copy every line once
// per level above it.
std::string DumpTreeAsText(const ui::AccessibilityNode* node, int32_t depth,
                           const std::vector<TreeFilter>& filters) {
  std::string out;
  // A negative depth would turn into a huge count when cast to size_t in Dump, so it counts as 0.
  Dump(node, depth < 0 ? 0 : depth, filters, &out);
  return out;
}

}  // namespace host
