/*
 * Supplies a popup view with rows from two vectors and records what the view asks of it. The
 * values alone set the number of rows, and row bounds and hit tests both go through
 * suggestion_rows, so they share one geometry. SetLists leaves the popup's size alone, so
 * FitPopupTo has to be called again when the new rows should fit. The view is not owned:
 * TeardownNativeView and ForgetView only drop the pointer.
 */
#include "tests/support/list_suggestion_controller.h"

#include <algorithm>
#include <utility>

#include "platform/tasks/logging/check.h"
#include "platform/ui/geometry/bounded_rect.h"
#include "platform/ui/geometry/geometry_operations.h"
#include "platform/ui/graphics/color_id.h"
#include "platform/ui/graphics/text_layout.h"
#include "views/suggestion_row_geometry.h"

namespace host {

ListSuggestionController::ListSuggestionController(std::vector<std::u16string> values,
                                                   std::vector<std::u16string> labels)
    : values_(std::move(values)),
      labels_(std::move(labels)),
      value_font_(ui::FontList().DeriveWithWeight(ui::FontList::kBoldWeight)),
      label_font_(ui::FontList().DeriveWithSizeDelta(-1)) {}

ListSuggestionController::~ListSuggestionController() { TeardownNativeView(); }

void ListSuggestionController::SetLists(std::vector<std::u16string> values,
                                        std::vector<std::u16string> labels) {
  values_ = std::move(values);
  labels_ = std::move(labels);
}

void ListSuggestionController::FitPopupTo(const ui::Point& origin) {
  int width = 0;
  for (int line = 0; line < LineCount(); ++line) {
    const std::u16string label = LabelAt(line);
    // The widest row decides, and the last argument tells RowWidth whether the row has a label.
    // Without rows the width stays 0.
    width = std::max(
        width, suggestion_rows::RowWidth(ui::GetStringWidth(ValueAt(line), value_font_),
                                         ui::GetStringWidth(label, label_font_), !label.empty()));
  }
  popup_bounds_ =
      ui::BoundedRect(origin, ui::Size{width, suggestion_rows::PopupHeight(LineCount())});
  // Takes the size from the finished popup rectangle, so the two agree. This overwrites a value
  // from set_bounds_in_parent_view, which must therefore be called afterwards.
  bounds_in_parent_view_ = ui::Rect{0, 0, popup_bounds_.width, popup_bounds_.height};
}

int ListSuggestionController::LineCount() const { return static_cast<int>(values_.size()); }

std::u16string ListSuggestionController::ValueAt(int line) const {
  TASKS_CHECK(line >= 0 && line < LineCount());
  return values_[static_cast<size_t>(line)];
}

std::u16string ListSuggestionController::LabelAt(int line) const {
  TASKS_CHECK(line >= 0);
  return static_cast<size_t>(line) < labels_.size() ? labels_[static_cast<size_t>(line)]
                                                    : std::u16string();
}

const ui::FontList& ListSuggestionController::ValueFont(int) const { return value_font_; }
const ui::FontList& ListSuggestionController::LabelFont(int) const { return label_font_; }

int ListSuggestionController::RowBackgroundColorId(int line) const {
  // Without a view no row counts as selected.
  const bool selected = view_ != nullptr && view_->selected_line() == line;
  return selected ? ui::kColorPopupSelectedBackground : ui::kColorPopupBackground;
}

ui::Rect ListSuggestionController::RowBounds(int line) const {
  return suggestion_rows::RowBounds(popup_bounds_.width, line);
}

int ListSuggestionController::LineAtY(int y) const {
  return suggestion_rows::LineAtY(LineCount(), y);
}

// Lines are kept in the order of the calls, repeats included, and the popup stays open.
void ListSuggestionController::AcceptLine(int line) { accepted_lines_.push_back(line); }

void ListSuggestionController::TeardownNativeView() {
  ++teardown_count_;
  // The pointer is cleared before the release, so a call back into this object during it finds no
  // view and cannot release it twice. A repeated call, such as the destructor's, only raises the
  // count.
  if (SuggestionPopupView* view = std::exchange(view_, nullptr); view != nullptr) {
    view->ReleaseNativeWidget();
  }
}

void ListSuggestionController::ForgetView() {
  ++forget_count_;
  view_ = nullptr;
}

}  // namespace host
