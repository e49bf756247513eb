#include "views/suggestion_popup_view.h"

#include <chrono>
#include <string>
#include <utility>

#include "platform/tasks/callbacks/bind.h"
#include "platform/tasks/logging/source_location.h"
#include "platform/tasks/loop/current_thread.h"
#include "platform/ui/accessibility/ax_node_data.h"
#include "platform/ui/events/event_type.h"
#include "platform/ui/geometry/geometry_operations.h"
#include "platform/ui/graphics/bitmap.h"
#include "platform/ui/graphics/cairo_canvas.h"
#include "platform/ui/graphics/color_id.h"
#include "platform/ui/graphics/text_layout.h"
#include "platform/ui/graphics/ui_locale.h"
#include "platform/ui/views/border.h"
#include "platform/ui/views/focus_manager.h"
#include "views/suggestion_row_view.h"

namespace host {

namespace {

// Windows virtual-key codes of the keys the popup takes.
enum KeyCode : int32_t {
  kKeyTab = 0x09,
  kKeyReturn = 0x0D,
  kKeyEscape = 0x1B,
  kKeyPageUp = 0x21,
  kKeyPageDown = 0x22,
  kKeyEnd = 0x23,
  kKeyHome = 0x24,
  kKeyUp = 0x26,
  kKeyDown = 0x28,
};

constexpr char16_t kAccessibleName[] = u"Autofill Menu";

// Uses the steady clock, so a change of the system time cannot stretch or shorten the interval
// measured from show_time_.
int64_t NowMicroseconds() {
  return std::chrono::duration_cast<std::chrono::microseconds>(
             std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

}  // namespace

SuggestionPopupView::SuggestionPopupView(SuggestionPopupController* controller,
                                         ui::Widget* parent_widget)
    : controller_(controller), parent_widget_(parent_widget), weak_factory_(this) {
  // Rows are built before the first paint because OnPaint draws nothing while the row count
  // differs from the controller's line count.
  RebuildRows();
  SetFocusBehavior(ui::FocusBehavior::kAlways);
  set_drag_controller(this);
}

SuggestionPopupView::~SuggestionPopupView() {
  if (controller_ != nullptr) {
    // Has to run while controller_ is still set, since the widget host that holds the callback is
    // reached through the controller.
    RemoveKeyPressCallback();
    // The member is cleared before the call, so anything that comes back into this view during
    // ForgetView finds no controller.
    std::exchange(controller_, nullptr)->ForgetView();
  }
  if (parent_widget_ != nullptr) parent_widget_->RemoveObserver(this);
  ui::FocusManager::Get().RemoveFocusChangeListener(this);
  if (view_proxy_) view_proxy_->ResetView();
  // No widget to close here: a view with a widget is deleted only by that widget, once closed.
  weak_factory_.InvalidateWeakPointers();
  key_press_callback_.Reset();
  // Destroying the proxy tells its observer, which can then drop the popup's picture from the
  // page's frame.
  view_proxy_.reset();
}

void SuggestionPopupView::Show() {
  if (controller_ == nullptr || parent_widget_ == nullptr) return;
  if ((!parent_widget_->IsVisible() && !view_proxy_) || parent_widget_->IsClosed()) return;

  ui::Widget* widget = GetWidget();
  const bool created = widget == nullptr;
  if (created) {
    parent_widget_->AddObserver(this);
    widget = new ui::Widget();  // owns itself, and this view, from Init
    ui::WidgetInitParams params;
    params.type = ui::WidgetType::kPopup;
    params.delegate = this;
    params.parent = parent_widget_->GetNativeView();
    params.accept_events = true;
    params.ownership = ui::WidgetOwnership::kOwnsItself;
    widget->Init(params);
    widget->SetVisibilityAnimationTransition(ui::VisibilityTransition::kOnHide);
    show_time_ = NowMicroseconds();
  }
  SetBorder(ui::CreateSolidBorder(1, GetColorProvider().GetColor(ui::kColorPopupBorder)));
  Redraw();
  widget->Show();
  if (created) ui::FocusManager::Get().AddFocusChangeListener(this);

  // A second Show must not leave the first callback behind in the widget host: it would
  // outlive the view.
  RemoveKeyPressCallback();
  key_press_callback_ = tasks::BindRepeatable(&SuggestionPopupView::HandleKey, this);
  if (content::WidgetHost* host = controller_->GetFrameWidgetHost(); host != nullptr) {
    host->AddKeyPressCallback(key_press_callback_);
  }
  NotifyAccessibilityEvent(ui::kAXEventMenuPopupStart, ui::AXNativeEvent::kSend);
}

void SuggestionPopupView::ReleaseNativeWidget() {
  if (controller_ != nullptr) {
    RemoveKeyPressCallback();
    controller_ = nullptr;
  }
  // The widget deletes this view later, perhaps after the parent window has gone.
  if (parent_widget_ != nullptr) std::exchange(parent_widget_, nullptr)->RemoveObserver(this);
  ui::FocusManager::Get().RemoveFocusChangeListener(this);
  NotifyAccessibilityEvent(ui::kAXEventMenuPopupEnd, ui::AXNativeEvent::kSend);
  if (ui::Widget* widget = GetWidget(); widget != nullptr) {
    widget->Close();  // deletes this view, now or from a posted task
  } else {
    delete this;  // no widget will
  }
}

// The host is asked for again rather than stored, so a frame that has lost its host is simply
// skipped. The member keeps the callback because removal has to name the one that was added.
void SuggestionPopupView::RemoveKeyPressCallback() {
  if (key_press_callback_.is_null() || controller_ == nullptr) return;
  if (content::WidgetHost* host = controller_->GetFrameWidgetHost(); host != nullptr) {
    host->RemoveKeyPressCallback(key_press_callback_);
  }
}

// Also works before Show: without a widget only the proxy's bounds are updated and a paint is
// requested.
void SuggestionPopupView::Redraw() {
  if (controller_ == nullptr) return;
  if (ui::Widget* widget = GetWidget(); widget != nullptr) {
    widget->SetBounds(controller_->popup_bounds());
  }
  if (view_proxy_) view_proxy_->SetBounds(controller_->BoundsInParentView());
  SchedulePaint();
}

void SuggestionPopupView::OnListChanged() {
  if (controller_ == nullptr) return;
  RebuildRows();
  if (controller_->LineCount() == 0) {
    controller_->TeardownNativeView();  // this view may be gone now
    return;
  }
  Redraw();
}

// The child rows are not what PaintRows draws, which comes straight from the controller. They
// carry the selection's accessibility event, and their number tells OnPaint whether the view has
// caught up with the controller's lists.
void SuggestionPopupView::RebuildRows() {
  if (controller_ == nullptr) return;
  RemoveAllChildViews();
  const int count = controller_->LineCount();
  for (int line = 0; line < count; ++line) {
    auto* row = AddChildView(std::make_unique<SuggestionRowView>(controller_->ValueAt(line)));
    // Each row gets the same drag controller as the view, so a drag that starts on a row is
    // refused too.
    row->set_drag_controller(this);
  }
}

void SuggestionPopupView::SetSelection(std::optional<int> line) {
  if (controller_ == nullptr || line == selected_line_) return;
  // -1 is what LineAtY answers for an empty list: never a line.
  if (line.has_value() && (*line < 0 || *line >= controller_->LineCount())) return;
  selected_line_ = line;
  SchedulePaint();
  if (line.has_value() && static_cast<size_t>(*line) < child_count()) {
    child_at(static_cast<size_t>(*line))
        ->NotifyAccessibilityEvent(ui::kAXEventSelection, ui::AXNativeEvent::kSend);
  }
}

bool SuggestionPopupView::HasValidSelection() const {
  return controller_ != nullptr && selected_line_.has_value() && *selected_line_ >= 0 &&
         *selected_line_ < controller_->LineCount();
}

bool SuggestionPopupView::AcceptSelectedLine() {
  if (!HasValidSelection()) return false;
  // Kept in a local so that the teardown call does not read a member of this view, which
  // AcceptLine may already have caused to be released.
  SuggestionPopupController* controller = controller_;
  controller->AcceptLine(*selected_line_);
  controller->TeardownNativeView();
  return true;
}

void SuggestionPopupView::AcceptAt(const ui::Point& point) {
  if (controller_ == nullptr) return;
  // For an empty list LineAtY gives -1, which SetSelection refuses; AcceptSelectedLine then finds
  // no valid line and accepts nothing.
  SetSelection(controller_->LineAtY(point.y));
  static_cast<void>(AcceptSelectedLine());
}

// Nothing of the view may be touched after an accept or a teardown, so those cases return at once
// with a constant or a result already computed.
bool SuggestionPopupView::HandleKey(const content::NativeKeyboardEvent& event) {
  if (controller_ == nullptr) return false;
  const int count = controller_->LineCount();
  switch (event.event.windows_key_code) {
    case kKeyTab:
      // Accepted or not, the tab still moves the focus in the page.
      static_cast<void>(AcceptSelectedLine());
      return false;
    case kKeyReturn:
      return AcceptSelectedLine();
    case kKeyEscape:
      controller_->TeardownNativeView();
      return true;
    case kKeyPageUp:
    case kKeyHome:
      SetSelection(0);
      return true;
    case kKeyPageDown:
    case kKeyEnd:
      SetSelection(count - 1);
      return true;
    case kKeyUp: {
      const int previous = selected_line_.value_or(0) - 1;
      SetSelection(previous < 0 ? count - 1 : previous);
      return true;
    }
    case kKeyDown: {
      const int next = selected_line_.has_value() ? *selected_line_ + 1 : 0;
      SetSelection(next >= count ? 0 : next);
      return true;
    }
    default:
      return false;
  }
}

bool SuggestionPopupView::AcceleratorPressed(const ui::Accelerator& accelerator) {
  // A combination with any modifier is left to others; only plain Return and Escape are taken.
  if (accelerator.modifiers() != 0) return false;
  switch (accelerator.key_code()) {
    case kKeyReturn:
      return AcceptSelectedLine();
    case kKeyEscape:
      if (controller_ != nullptr) controller_->TeardownNativeView();
      return true;
    default:
      return false;
  }
}

void SuggestionPopupView::GetAccessibleNodeData(ui::AXNodeData* data) {
  data->role = ui::kAXRoleMenuListPopup;
  data->name = kAccessibleName;
}

bool SuggestionPopupView::OnMousePressed(const ui::MouseEvent& event) {
  // Takes single clicks only; a press with a click count of 2 is not claimed.
  return event.click_count() == 1;
}

bool SuggestionPopupView::OnMouseDragged(const ui::MouseEvent& event) {
  const ui::Point location = event.location();
  SelectAtOrClear(location);
  return HitTestPoint(location);
}

void SuggestionPopupView::OnMouseReleased(const ui::MouseEvent& event) {
  // Compares the whole set of flags, so a release that carries any flag besides the left button is
  // ignored.
  if (event.button_flags() != ui::kEventFlagLeftMouseButton) return;
  if (HitTestPoint(event.location())) AcceptAt(event.location());
}

void SuggestionPopupView::OnMouseMoved(const ui::MouseEvent& event) {
  // With show_time_ at 1,000,000, moves up to and including 1,050,000 are ignored. Dragging and
  // touch are not held back.
  if (NowMicroseconds() - show_time_ <= kIgnoreMovesMicroseconds) return;
  SelectAtOrClear(event.location());
}

void SuggestionPopupView::OnMouseExited(const ui::MouseEvent&) {
  static_cast<void>(tasks::CurrentThread::PostTask(
      tasks::SourceLocation::Current(),
      tasks::BindRunOnce(&SuggestionPopupView::ClearSelection, weak_factory_.GetWeakPointer())));
}

// Clears at once, unlike the mouse exit, which leaves it to a posted task.
void SuggestionPopupView::OnMouseCaptureLost() { ClearSelection(); }

void SuggestionPopupView::SelectAtOrClear(const ui::Point& point) {
  if (!HitTestPoint(point)) {
    ClearSelection();
  } else if (controller_ != nullptr) {
    SetSelection(controller_->LineAtY(point.y));
  }
}

void SuggestionPopupView::OnGestureEvent(ui::GestureEvent* event) {
  const ui::Point location = event->location();
  switch (event->type()) {
    case ui::kEventGestureTapDown:
    case ui::kEventGestureScrollBegin:
    case ui::kEventGestureScrollUpdate:
      // Touching and scrolling only move the selection; the tap or the end of the scroll accepts
      // the line under it.
      SelectAtOrClear(location);
      break;
    case ui::kEventGestureTap:
    case ui::kEventGestureScrollEnd:
      // Marked first: accepting may delete the view, and the event is the widget's.
      event->SetHandled();
      if (HitTestPoint(location)) {
        AcceptAt(location);
      } else {
        ClearSelection();
      }
      return;
    case ui::kEventGestureTapCancel:
    case ui::kEventGestureFlingStart:
      ClearSelection();
      break;
    default:
      // Other gestures stay unhandled.
      return;
  }
  event->SetHandled();
}

void SuggestionPopupView::OnNativeFocusChanged(ui::NativeView focused_now) {
  const ui::Widget* widget = GetWidget();
  // Focus that moves to the popup's own widget keeps it open; focus going anywhere else hides it.
  if (widget == nullptr || widget->GetNativeView() == focused_now || controller_ == nullptr) return;
  controller_->TeardownNativeView();
}

void SuggestionPopupView::OnWidgetBoundsChanged(ui::Widget& widget, const ui::Rect&) {
  if (&widget != parent_widget_ || controller_ == nullptr) return;
  controller_->TeardownNativeView();
}

void SuggestionPopupView::OnWidgetClosing(ui::Widget& widget) {
  if (&widget != parent_widget_) return;
  // The popup cannot stand over a window that is going, nor keep pointing at it.
  parent_widget_->RemoveObserver(this);
  // Cleared before the teardown, so ReleaseNativeWidget no longer reaches for the closing window.
  parent_widget_ = nullptr;
  if (controller_ != nullptr) controller_->TeardownNativeView();
}

bool SuggestionPopupView::CanStartDragForView(ui::View&, const ui::Point&, const ui::Point&) {
  return false;
}

void SuggestionPopupView::OnPaint(ui::Canvas& canvas) {
  if (controller_ == nullptr || static_cast<size_t>(controller_->LineCount()) != child_count()) {
    return;
  }
  if (!view_proxy_) {
    PaintRows(canvas);
    return;
  }
  const ui::Rect bounds = controller_->BoundsInParentView();
  ui::Bitmap bitmap(bounds.width, bounds.height, ui::Bitmap::Alpha::kOpaque);
  if (bitmap.IsEmpty()) return;  // nothing to show, or too large for an image
  {
    ui::CairoCanvas target(bitmap);
    PaintRows(target);
  }
  // The bounds go first, because SetBitmap drops a bitmap whose size differs from the proxy's
  // bounds.
  view_proxy_->SetBounds(bounds);
  view_proxy_->SetBitmap(bitmap);
}

// Needs a controller, which OnPaint has checked. The background comes first, as it would cover
// anything drawn before it.
void SuggestionPopupView::PaintRows(ui::Canvas& canvas) {
  canvas.DrawColor(GetColorProvider().GetColor(ui::kColorPopupBackground));
  OnPaintBorder(canvas);
  const int count = controller_->LineCount();
  for (int line = 0; line < count; ++line) DrawRow(canvas, line, controller_->RowBounds(line));
}

void SuggestionPopupView::DrawRow(ui::Canvas& canvas, int line, const ui::Rect& row) {
  if (controller_ == nullptr) return;
  const ui::ColorProvider& colors = GetColorProvider();
  canvas.FillRect(row, colors.GetColor(controller_->RowBackgroundColorId(line)));

  const bool right_to_left = ui::IsUserInterfaceRightToLeft();
  const int flags = right_to_left ? ui::kTextAlignRight : ui::kTextAlignLeft;
  // The insets narrow the value's area only; the label takes its horizontal limits from here but
  // keeps the row's full height.
  const ui::Rect content = ui::InsetRect(row, kRowInsets);
  const int32_t content_right = ui::RectRight(content);

  const std::u16string value = controller_->ValueAt(line);
  const ui::FontList& value_font = controller_->ValueFont(line);
  const int value_width = ui::GetStringWidth(value, value_font);
  // With content from x 4 to 196, a value 50 wide starts at 4, or at 146 when right to left. A
  // label 30 wide takes the opposite end, at 166 or at 4.
  const int32_t value_x =
      right_to_left ? ui::ClampedSubtract(content_right, value_width) : content.x;
  canvas.DrawStringRect(value, value_font, colors.GetColor(ui::kColorPopupText),
                        ui::Rect{value_x, content.y, value_width, content.height}, flags);

  const std::u16string label = controller_->LabelAt(line);
  if (label.empty()) return;
  const ui::FontList& label_font = controller_->LabelFont(line);
  const int label_width = ui::GetStringWidth(label, label_font);
  const int32_t label_x =
      right_to_left ? content.x : ui::ClampedSubtract(content_right, label_width);
  canvas.DrawStringRect(label, label_font, colors.GetColor(ui::kColorPopupSecondaryText),
                        ui::Rect{label_x, row.y, label_width, row.height}, flags);
}

void SuggestionPopupView::SetViewProxy(std::unique_ptr<OffscreenViewProxy> proxy) {
  // The new proxy gets its bounds at the next Redraw or OnPaint, and shows nothing until it has an
  // observer, without which SetBitmap returns early.
  view_proxy_ = std::move(proxy);
}

}  // namespace host
