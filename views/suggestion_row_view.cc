/*
 * Keeps the row's text from construction on and answers every accessibility query from it; nothing
 * here changes it.
 */
#include "views/suggestion_row_view.h"

#include <utility>

namespace host {

SuggestionRowView::SuggestionRowView(std::u16string value) : value_(std::move(value)) {
  SetFocusBehavior(ui::FocusBehavior::kAlways);
}

void SuggestionRowView::GetAccessibleNodeData(ui::AXNodeData* data) {
  data->role = ui::kAXRoleMenuListOption;
  data->name = value_;
}

}  // namespace host
