// SuggestionPopupView: the popup widget's view of the form-suggestion popup. It stands over
// the widget of the view that shows the form field, paints one row per line of its controller
// (the value at the start edge, the label at the end edge), keeps the selected line and turns
// keys (through the frame's widget host), mouse, touch and accelerators into selection,
// acceptance and hiding. It keeps no list of its own: lines, strings, fonts and geometry come
// from its controller. For a page rendered offscreen it paints into a bitmap that it hands to
// its offscreen view proxy instead.
//
// Ownership: made with new by the controller, which points at it. Once Show has made its
// widget, the widget owns it and deletes it after closing. ReleaseNativeWidget (the hide) cuts
// every link that Show made, forgets the controller and closes the widget; a view whose Show
// made no widget deletes itself there. Either way the controller must not touch the view after
// calling ReleaseNativeWidget. A view that goes while still linked tells its controller
// (ForgetView). Input handlers hide the popup through the controller's TeardownNativeView and
// touch nothing of the view afterwards, since the view may be gone by then.
//
// Main (user-interface) thread only; the clear-selection task posted on mouse exit is bound to
// a weak reference and does nothing once the view is gone.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>

#include "platform/content/input/native_keyboard_event.h"
#include "platform/content/pages/widget_host.h"
#include "platform/tasks/callbacks/weak_pointer_factory.h"
#include "platform/ui/events/drag_controller.h"
#include "platform/ui/geometry/insets.h"
#include "platform/ui/graphics/canvas.h"
#include "platform/ui/views/focus_change_listener.h"
#include "platform/ui/views/widget.h"
#include "platform/ui/views/widget_delegate_view.h"
#include "platform/ui/views/widget_observer.h"
#include "views/offscreen_view_proxy.h"
#include "views/suggestion_popup_controller.h"

namespace host {

class SuggestionPopupView final : public ui::WidgetDelegateView,
                                  public ui::FocusChangeListener,
                                  public ui::WidgetObserver,
                                  public ui::DragController {
 public:
  // The space between a row's edges and its value text (the label keeps the row's height).
  static constexpr ui::Insets kRowInsets{2, 4, 2, 4};
  // Mouse moves this soon after the widget appears are taken as the pointer resting where
  // the popup opened, not as the user pointing at a line.
  static constexpr int64_t kIgnoreMovesMicroseconds = 50'000;

  // `parent_widget` is the widget of the view over which the popup is shown (may be null: the
  // popup then never shows). Neither is owned; both must outlive the links the view keeps.
  SuggestionPopupView(SuggestionPopupController* controller, ui::Widget* parent_widget);
  SuggestionPopupView(const SuggestionPopupView&) = delete;
  SuggestionPopupView& operator=(const SuggestionPopupView&) = delete;
  ~SuggestionPopupView() override;

  // Makes the popup widget (once), places it, shows it and starts taking the frame's keys.
  // Nothing without a controller, without a visible parent widget unless a view proxy is
  // set, or with a closed parent widget.
  void Show();
  // The hide: unlinks everything Show linked, forgets the controller and closes the widget,
  // which then deletes the view; a view without a widget deletes itself here.
  void ReleaseNativeWidget();

  // Places the widget and the proxy where the controller says and repaints; nothing once the
  // controller is gone.
  void Redraw();
  // The controller's lists changed: new rows, and the popup hides when there are no lines.
  void OnListChanged();
  void RebuildRows();

  // Selects `line` (none clears the selection); a line outside 0 .. LineCount() - 1 is
  // refused.
  void SetSelection(std::optional<int> line);
  void ClearSelection() { SetSelection(std::nullopt); }
  [[nodiscard]] const std::optional<int>& selected_line() const { return selected_line_; }
  // Selects the line at `point` (view coordinates) and accepts it.
  void AcceptAt(const ui::Point& point);

  // The frame's key presses while the popup shows; true when the key was consumed.
  [[nodiscard]] bool HandleKey(const content::NativeKeyboardEvent& event);

  // Paints line `line` into `row` (canvas coordinates).
  void DrawRow(ui::Canvas& canvas, int line, const ui::Rect& row);

  // For a page rendered offscreen: the proxy that the view paints for; a proxy held before
  // is destroyed.
  void SetViewProxy(std::unique_ptr<OffscreenViewProxy> proxy);
  [[nodiscard]] OffscreenViewProxy* view_proxy() const { return view_proxy_.get(); }

  [[nodiscard]] SuggestionPopupController* controller() const { return controller_; }
  [[nodiscard]] int64_t show_time_microseconds() const { return show_time_; }

  // ui::View:
  void GetAccessibleNodeData(ui::AXNodeData* data) override;
  bool OnMousePressed(const ui::MouseEvent& event) override;
  bool OnMouseDragged(const ui::MouseEvent& event) override;
  void OnMouseReleased(const ui::MouseEvent& event) override;
  void OnMouseMoved(const ui::MouseEvent& event) override;
  void OnMouseExited(const ui::MouseEvent& event) override;
  void OnMouseCaptureLost() override;
  void OnGestureEvent(ui::GestureEvent* event) override;
  bool AcceleratorPressed(const ui::Accelerator& accelerator) override;

  // ui::FocusChangeListener:
  void OnNativeFocusChanged(ui::NativeView focused_now) override;

  // ui::WidgetObserver, for the parent widget:
  void OnWidgetBoundsChanged(ui::Widget& widget, const ui::Rect& new_bounds) override;
  void OnWidgetClosing(ui::Widget& widget) override;

  // ui::DragController: nothing is dragged out of the popup.
  bool CanStartDragForView(ui::View& sender, const ui::Point& press,
                           const ui::Point& current) override;

 protected:
  // ui::View:
  void OnPaint(ui::Canvas& canvas) override;

 private:
  void PaintRows(ui::Canvas& canvas);
  // Selects the line at `point` when it is on the view, else clears the selection.
  void SelectAtOrClear(const ui::Point& point);
  [[nodiscard]] bool HasValidSelection() const;
  // Accepts the selected line and hides the popup; false (nothing done) without a valid
  // selection. After true the view may be gone.
  [[nodiscard]] bool AcceptSelectedLine();
  void RemoveKeyPressCallback();

  SuggestionPopupController* controller_;
  ui::Widget* parent_widget_;
  int64_t show_time_ = 0;
  std::optional<int> selected_line_;
  std::unique_ptr<OffscreenViewProxy> view_proxy_;
  content::WidgetHost::KeyPressCallback key_press_callback_;
  tasks::WeakPointerFactory<SuggestionPopupView> weak_factory_;
};

}  // namespace host
