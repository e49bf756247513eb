#include "native/suggestion_popup.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <memory>
#include <utility>

#include "core/feature_list.h"
#include "native/suggestion_agent_interface.h"
#include "platform/content/interfaces/associated_interface_provider.h"
#include "platform/content/interfaces/associated_remote.h"
#include "platform/content/pages/render_view_host.h"
#include "platform/content/pages/render_widget_host_view.h"
#include "platform/tasks/logging/check.h"
#include "platform/ui/geometry/bounded_rect.h"
#include "platform/ui/geometry/geometry_operations.h"
#include "platform/ui/geometry/popup_placement.h"
#include "platform/ui/graphics/color_id.h"
#include "platform/ui/graphics/text_layout.h"
#include "platform/ui/graphics/ui_locale.h"
#include "views/offscreen_render_view.h"
#include "views/offscreen_view_proxy.h"
#include "views/suggestion_popup_view.h"

namespace host {

namespace {

// Sizes are summed in 64 bits and pinned here, so a sum of 3,000,000,000 becomes 2,147,483,647
// instead of a negative number.
int32_t ClampToInt32(int64_t value) {
  return static_cast<int32_t>(std::clamp<int64_t>(value, std::numeric_limits<int32_t>::min(),
                                                  std::numeric_limits<int32_t>::max()));
}

}  // namespace

// DesiredWidth measures with the same two fonts that ValueFont and LabelFont hand to the view, so
// a change here keeps measured and painted text in step.
SuggestionPopup::SuggestionPopup()
    : label_font_(ui::FontList().DeriveWithSizeDelta(-1)),
      value_font_(ui::FontList().DeriveWithWeight(ui::FontList::kBoldWeight)) {}

SuggestionPopup::~SuggestionPopup() { TeardownNativeView(); }

void SuggestionPopup::ShowAt(content::Frame* frame, content::Frame* embedder_frame,
                             PageRendering rendering, ui::View* parent_view,
                             const ui::RectF& element_bounds) {
  TeardownNativeView();
  frame_ = frame;
  element_bounds_ = ui::ToEnclosingRect(element_bounds);
  if (parent_view == nullptr) return;

  ui::Point anchor{element_bounds_.x, ui::ClampedAdd(element_bounds_.y, element_bounds_.height)};
  ui::View::ConvertPointToScreen(*parent_view, &anchor);
  popup_bounds_ = ui::BoundedRect(anchor, element_bounds_.size());

  parent_view_ = parent_view;
  parent_view_->AddObserver(this);
  view_ = new SuggestionPopupView(this, parent_view_->GetWidget());

  if (rendering == PageRendering::kOffscreen) {
    content::Frame* const source = embedder_frame != nullptr ? embedder_frame : frame;
    content::RenderWidgetHostView* const render_view =
        source != nullptr ? source->GetView() : nullptr;
    // Only an offscreen page's view is an OffscreenRenderView.
    if (render_view != nullptr && render_view->IsOffscreen()) {
      auto proxy = std::make_unique<OffscreenViewProxy>(view_);
      OffscreenViewProxy* const added = proxy.get();
      view_->SetViewProxy(std::move(proxy));
      static_cast<OffscreenRenderView*>(render_view)->AddViewProxy(added);
    }
  }
  view_->Show();
}

void SuggestionPopup::SetSuggestions(const std::vector<std::u16string>& values,
                                     const std::vector<std::u16string>& labels) {
  if (&values != &values_) values_ = values;
  if (&labels != &labels_) labels_ = labels;
  // A frame may send fewer labels than values; the rows read a label for every value.
  if (labels_.size() < values_.size()) labels_.resize(values_.size());
  RecomputeBounds();
  if (view_ == nullptr) return;
  view_->OnListChanged();
  // Tested again because view_ can be cleared while OnListChanged runs, through TeardownNativeView
  // or ForgetView.
  if (view_ != nullptr) view_->Redraw();
}

void SuggestionPopup::RecomputeBounds() {
  if (parent_view_ == nullptr) return;
  ui::Point element_origin = element_bounds_.origin();
  ui::View::ConvertPointToScreen(*parent_view_, &element_origin);
  const ui::Rect element_in_screen = ui::BoundedRect(element_origin, element_bounds_.size());
  const ui::Rect parent_in_screen = parent_view_->GetBoundsInScreen();
  const ui::Size desired{std::max(0, DesiredWidth()), std::max(0, DesiredHeight())};
  const ui::TextDirection direction = ui::IsUserInterfaceRightToLeft()
                                          ? ui::TextDirection::kRightToLeft
                                          : ui::TextDirection::kLeftToRight;
  if (FeatureList::Instance().IsEnabled(kCenteredSuggestionPopupFeature,
                                        FeatureDefault::kDisabled)) {
    popup_bounds_ = ui::CalculatePopupBounds(desired, parent_in_screen, element_in_screen,
                                             direction, ui::PopupAlignment::kCentered);
    ui::CenterPopupOnVisibleElement(&popup_bounds_, desired.width, parent_in_screen,
                                    element_bounds_, direction);
  } else {
    popup_bounds_ = ui::CalculatePopupBounds(desired, parent_in_screen, element_in_screen,
                                             direction, ui::PopupAlignment::kStartEdge);
  }
}

int SuggestionPopup::DesiredWidth() const {
  int width = element_bounds_.width;
  for (int line = 0; line < LineCount(); ++line) {
    width =
        std::max(width, suggestion_rows::RowWidth(ui::GetStringWidth(values_[line], value_font_),
                                                  ui::GetStringWidth(labels_[line], label_font_),
                                                  !labels_[line].empty()));
  }
  return width;
}

int SuggestionPopup::DesiredHeight() const { return suggestion_rows::PopupHeight(LineCount()); }

int SuggestionPopup::LineCount() const {
  return ClampToInt32(static_cast<int64_t>(values_.size()));
}

std::u16string SuggestionPopup::ValueAt(int line) const {
  TASKS_CHECK(line >= 0 && line < LineCount());
  return values_[line];
}

std::u16string SuggestionPopup::LabelAt(int line) const {
  TASKS_CHECK(line >= 0 && static_cast<size_t>(line) < labels_.size());
  return labels_[line];
}

const ui::FontList& SuggestionPopup::ValueFont(int) const { return value_font_; }

const ui::FontList& SuggestionPopup::LabelFont(int) const { return label_font_; }

int SuggestionPopup::RowBackgroundColorId(int line) const {
  // The selection lives in the view, so while the popup is hidden each row gets the plain
  // background.
  const bool selected = view_ != nullptr && view_->selected_line() == line;
  return static_cast<int>(selected ? ui::ColorId::kColorPopupSelectedBackground
                                   : ui::ColorId::kColorPopupBackground);
}

ui::Rect SuggestionPopup::RowBounds(int line) const {
  return suggestion_rows::RowBounds(popup_bounds_.width, line);
}

int SuggestionPopup::LineAtY(int y) const { return suggestion_rows::LineAtY(LineCount(), y); }

ui::Rect SuggestionPopup::BoundsInParentView() const {
  // Without a parent there is nothing to convert through, and the last screen bounds come back
  // unconverted.
  if (parent_view_ == nullptr) return popup_bounds_;
  ui::Point origin = popup_bounds_.origin();
  ui::View::ConvertPointFromScreen(*parent_view_, &origin);
  return ui::BoundedRect(origin, popup_bounds_.size());
}

void SuggestionPopup::AcceptLine(int line) {
  // frame_ is null only until ShowAt first stores a frame; hiding keeps it, so a line can still be
  // accepted after the view has gone.
  if (line < 0 || line >= LineCount() || frame_ == nullptr) return;
  content::AssociatedInterfaceProvider* const provider = frame_->GetRemoteAssociatedInterfaces();
  if (provider == nullptr) return;
  // Each accepted line goes over an end of its own, which closes after the one call.
  content::AssociatedRemote<SuggestionAgentInterface> agent;
  provider->GetInterface(SuggestionAgentInterface::kName,
                         agent.BindNewEndpointAndPassReceiver(provider->GetTaskPoster()));
  if (agent.is_bound()) agent->AcceptSuggestion(ValueAt(line));
}

// Can be called repeatedly, and from within itself: each pointer is cleared as it is given up, and
// view_ is already null when ReleaseNativeWidget runs, so a nested call finds nothing left to
// release.
void SuggestionPopup::TeardownNativeView() {
  if (parent_view_ != nullptr) {
    parent_view_->RemoveObserver(this);
    parent_view_ = nullptr;
  }
  if (view_ != nullptr) {
    // The view is its widget's (or, without one, its own) to delete from here on.
    std::exchange(view_, nullptr)->ReleaseNativeWidget();
  }
}

// The counterpart for a view that is going by itself: it drops the pointers and stops observing,
// but does not call ReleaseNativeWidget on the view.
void SuggestionPopup::ForgetView() {
  view_ = nullptr;
  if (parent_view_ != nullptr) {
    parent_view_->RemoveObserver(this);
    parent_view_ = nullptr;
  }
}

content::WidgetHost* SuggestionPopup::GetFrameWidgetHost() const {
  if (frame_ == nullptr) return nullptr;
  content::RenderViewHost* const render_view_host = frame_->GetRenderViewHost();
  return render_view_host != nullptr ? render_view_host->GetWidget() : nullptr;
}

void SuggestionPopup::OnViewBoundsChanged(ui::View&) {
  RecomputeBounds();
  if (view_ != nullptr) view_->Redraw();
}

// The parent view is going, so the popup goes with it, and no pointer to the parent stays behind
// for later conversions.
void SuggestionPopup::OnViewIsDeleting(ui::View&) { TeardownNativeView(); }

}  // namespace host
