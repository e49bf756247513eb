// SuggestionPopup: the model and controller of a frame's form-suggestion popup. It keeps the
// suggested values and their labels, the field's rectangle and the popup's, places the popup
// under (or over) the field within the view it is shown over, gives the rows' geometry, and
// creates and releases the popup's view (SuggestionPopupView), which paints and handles input
// by asking this object. An accepted line goes back to the frame over a fresh end of the
// frame's suggestion-agent interface.
//
// Owned by the frame's SuggestionDriver. It points at the frame, the view and the view it is
// shown over (the parent view, which it observes while shown) without owning any of them: the
// view belongs to its widget once it has one. Destruction hides the popup. Main
// (user-interface) thread only.
#pragma once

#include <string>
#include <vector>

#include "platform/content/pages/frame.h"
#include "platform/ui/geometry/rect.h"
#include "platform/ui/geometry/rect_f.h"
#include "platform/ui/graphics/font_list.h"
#include "platform/ui/views/view.h"
#include "platform/ui/views/view_observer.h"
#include "views/suggestion_popup_controller.h"
#include "views/suggestion_row_geometry.h"

namespace host {

class SuggestionPopupView;

// The feature that centres the popup on the field instead of aligning it with the field's
// start edge.
inline constexpr char kCenteredSuggestionPopupFeature[] = "CenteredSuggestionPopup";

// Whether the page of the field (or the page that embeds it) renders offscreen.
enum class PageRendering { kOnScreen, kOffscreen };

class SuggestionPopup final : public SuggestionPopupController, public ui::ViewObserver {
 public:
  SuggestionPopup();
  SuggestionPopup(const SuggestionPopup&) = delete;
  SuggestionPopup& operator=(const SuggestionPopup&) = delete;
  ~SuggestionPopup();

  // Shows a fresh popup for the field at `element_bounds` (in `parent_view`'s coordinates),
  // hiding an earlier one first. `embedder_frame` (may be null) is the frame of the page that
  // embeds `frame`'s; for an offscreen `rendering` the popup also paints into a proxy of the
  // offscreen render view of that frame (or of `frame`). Without a parent view nothing is shown.
  void ShowAt(content::Frame* frame, content::Frame* embedder_frame, PageRendering rendering,
              ui::View* parent_view, const ui::RectF& element_bounds);
  // Replaces both lists and refreshes the popup; a label missing for a value counts as empty.
  // The lists may be this object's own.
  void SetSuggestions(const std::vector<std::u16string>& values,
                      const std::vector<std::u16string>& labels);
  // Recomputes the popup bounds from the lists, the field and the parent view; nothing while
  // hidden.
  void RecomputeBounds();
  [[nodiscard]] int DesiredWidth() const;
  [[nodiscard]] int DesiredHeight() const;

  [[nodiscard]] const ui::Rect& element_bounds() const { return element_bounds_; }
  [[nodiscard]] const std::vector<std::u16string>& values() const { return values_; }
  [[nodiscard]] const std::vector<std::u16string>& labels() const { return labels_; }
  [[nodiscard]] content::Frame* frame() const { return frame_; }
  // Null while hidden.
  [[nodiscard]] SuggestionPopupView* view() const { return view_; }
  [[nodiscard]] ui::View* parent_view() const { return parent_view_; }
  [[nodiscard]] bool IsShown() const { return view_ != nullptr; }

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
  [[nodiscard]] ui::Rect BoundsInParentView() const override;
  // Sends the value of `line` to the frame; a line that is not in the list sends nothing.
  void AcceptLine(int line) override;
  void TeardownNativeView() override;
  void ForgetView() override;
  [[nodiscard]] content::WidgetHost* GetFrameWidgetHost() const override;

  // ui::ViewObserver:
  void OnViewBoundsChanged(ui::View& observed) override;
  void OnViewIsDeleting(ui::View& observed) override;

 private:
  ui::Rect popup_bounds_;
  ui::Rect element_bounds_;
  std::vector<std::u16string> values_;
  // As many as the values.
  std::vector<std::u16string> labels_;
  const ui::FontList label_font_;
  const ui::FontList value_font_;
  content::Frame* frame_ = nullptr;
  SuggestionPopupView* view_ = nullptr;
  ui::View* parent_view_ = nullptr;
};

}  // namespace host
