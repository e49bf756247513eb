// ListSuggestionController: a small real controller for the form-suggestion popup view, for
// tests and benchmarks: two lists, a popup rectangle and the popup's row geometry (rows 24
// pixels high inside a 1-pixel border), recording what the view asks it to do. It hides the
// popup as the host's controller does: releasing the view and forgetting it. Main
// (user-interface) thread only.
#pragma once

#include <string>
#include <vector>

#include "platform/content/pages/widget_host.h"
#include "platform/ui/geometry/rect.h"
#include "platform/ui/graphics/font_list.h"
#include "views/suggestion_popup_controller.h"
#include "views/suggestion_popup_view.h"

namespace host {

class ListSuggestionController final : public SuggestionPopupController {
 public:
  ListSuggestionController(std::vector<std::u16string> values, std::vector<std::u16string> labels);
  // Hides the popup, as the host's controller does when it goes.
  ~ListSuggestionController();

  // Replaces the lists; a label list shorter than the values reads as empty labels.
  void SetLists(std::vector<std::u16string> values, std::vector<std::u16string> labels);
  // The popup at `origin` (screen coordinates), as wide as its longest row needs and as
  // high as its rows and border.
  void FitPopupTo(const ui::Point& origin);
  void set_popup_bounds(const ui::Rect& bounds) { popup_bounds_ = bounds; }
  void set_bounds_in_parent_view(const ui::Rect& bounds) { bounds_in_parent_view_ = bounds; }
  void set_widget_host(content::WidgetHost* host) { widget_host_ = host; }

  void set_view(SuggestionPopupView* view) { view_ = view; }
  [[nodiscard]] SuggestionPopupView* view() const { return view_; }

  [[nodiscard]] const std::vector<int>& accepted_lines() const { return accepted_lines_; }
  [[nodiscard]] int teardown_count() const { return teardown_count_; }
  [[nodiscard]] int forget_count() const { return forget_count_; }

  // SuggestionPopupController:
  [[nodiscard]] int LineCount() const override;
  [[nodiscard]] std::u16string ValueAt(int line) const override;
  [[nodiscard]] std::u16string LabelAt(int line) const override;
  [[nodiscard]] const ui::FontList& ValueFont(int line) const override;
  [[nodiscard]] const ui::FontList& LabelFont(int line) const override;
  [[nodiscard]] int RowBackgroundColorId(int line) const override;
  [[nodiscard]] ui::Rect RowBounds(int line) const override;
  [[nodiscard]] int LineAtY(int y) const override;
  [[nodiscard]] const ui::Rect& popup_bounds() const override { return popup_bounds_; }
  [[nodiscard]] ui::Rect BoundsInParentView() const override { return bounds_in_parent_view_; }
  void AcceptLine(int line) override;
  void TeardownNativeView() override;
  void ForgetView() override;
  [[nodiscard]] content::WidgetHost* GetFrameWidgetHost() const override { return widget_host_; }

 private:
  std::vector<std::u16string> values_;
  std::vector<std::u16string> labels_;
  ui::FontList value_font_;
  ui::FontList label_font_;
  ui::Rect popup_bounds_;
  ui::Rect bounds_in_parent_view_;
  content::WidgetHost* widget_host_ = nullptr;
  SuggestionPopupView* view_ = nullptr;
  std::vector<int> accepted_lines_;
  int teardown_count_ = 0;
  int forget_count_ = 0;
};

}  // namespace host
