// Widget: a top-level window of the toolkit, a frame window or a popup. Made empty; Init gives
// it its native part (a PlatformWindow), its delegate and, when the delegate has one, the view
// it shows (the contents view, which it hosts and paints into its backing store after each
// repaint request, and which receives the mouse, touch and accelerator input given to the
// widget); Close takes the native part away again and tells the delegate and the observers.
// A frame window is owned by the object that made it and is closed by it before it goes. A
// popup that owns itself deletes its delegate and then itself in a task posted by Close, so
// an input handler that closes it returns into live objects. A widget is not reopened after
// Close. UI thread only.
#pragma once

#include <memory>
#include <string>

#include "platform/tasks/callbacks/weak_pointer_factory.h"
#include "platform/ui/base/observer_set.h"
#include "platform/ui/events/accelerator.h"
#include "platform/ui/events/gesture_event.h"
#include "platform/ui/events/mouse_event.h"
#include "platform/ui/events/native_view.h"
#include "platform/ui/geometry/rect.h"
#include "platform/ui/graphics/bitmap.h"
#include "platform/ui/views/platform_window.h"
#include "platform/ui/views/view.h"
#include "platform/ui/views/view_observer.h"
#include "platform/ui/views/view_tree_host.h"
#include "platform/ui/views/widget_delegate.h"
#include "platform/ui/views/widget_init_params.h"
#include "platform/ui/views/widget_observer.h"

namespace ui {

// How a widget appears and goes; the windowing code animates it, or not.
enum class VisibilityTransition : int {
  kNone = 0,
  kOnShow = 1,
  kOnHide = 2,
  kBoth = 3,
};

class Widget final : public ViewTreeHost, private ViewObserver {
 public:
  Widget();
  Widget(const Widget&) = delete;
  Widget& operator=(const Widget&) = delete;
  ~Widget();

  // Makes the native part of a frame window; a widget that already has one or was closed
  // keeps what it has.
  void Init(WidgetDelegate* delegate);
  void Init(const WidgetInitParams& params);
  // Drops the native part and tells the delegate; nothing once the widget has none.
  void Close();

  [[nodiscard]] bool HasNativeWidget() const { return native_window_ != nullptr; }
  // Null while the widget has no native part.
  [[nodiscard]] PlatformWindow* GetNativeWindow() const { return native_window_.get(); }
  // The widget's window while it has a native part, else kNullNativeView.
  [[nodiscard]] NativeView GetNativeView() const;
  [[nodiscard]] NativeView parent() const { return params_.parent; }
  [[nodiscard]] WidgetType type() const { return params_.type; }
  [[nodiscard]] bool IsClosed() const { return closed_; }
  [[nodiscard]] WidgetDelegate* delegate() const { return delegate_; }
  [[nodiscard]] View* GetContentsView() const { return contents_; }
  // The delegate's title; empty without a delegate.
  [[nodiscard]] std::u16string GetWindowTitle() const;

  // Placement, in screen coordinates. The contents view takes the widget's size.
  void SetBounds(const Rect& bounds);
  [[nodiscard]] const Rect& GetWindowBoundsInScreen() const { return bounds_; }
  // A widget without a native part is never visible.
  void Show();
  void Hide();
  [[nodiscard]] bool IsVisible() const { return visible_; }
  void SetVisibilityAnimationTransition(VisibilityTransition transition) {
    transition_ = transition;
  }
  [[nodiscard]] VisibilityTransition visibility_animation_transition() const { return transition_; }

  void AddObserver(WidgetObserver* observer) { observers_.Add(observer); }
  void RemoveObserver(WidgetObserver* observer) { observers_.Remove(observer); }
  [[nodiscard]] bool HasObserver(const WidgetObserver* observer) const {
    return observers_.Has(observer);
  }

  // The picture of the contents as last painted: a bitmap of the widget's size, opaque.
  [[nodiscard]] const Bitmap& backing_store() const { return backing_store_; }

  // Input from the windowing code, located in the widget's coordinates. A view that takes a
  // press receives the drags and the release that follow; moves go to the view under the
  // mouse, which hears when the mouse leaves it; a gesture goes up from the view under it
  // until one handles it; accelerators go to the contents view.
  void OnMouseEvent(const MouseEvent& event);
  void OnGestureEvent(GestureEvent* event);
  bool OnAccelerator(const Accelerator& accelerator);

  // ViewTreeHost:
  [[nodiscard]] Point GetScreenOrigin() const override { return bounds_.origin(); }
  void ScheduleRepaint(const Rect& rect) override;
  [[nodiscard]] Widget* GetWidget() override { return this; }

 private:
  // ViewObserver, for the views that input is bound to:
  void OnViewIsDeleting(View& observed) override;

  void SetPressedView(View* view);
  void SetHoveredView(View* view);
  void PaintNow();
  void DestroySelfOwned();

  WidgetInitParams params_;
  WidgetDelegate* delegate_ = nullptr;
  View* contents_ = nullptr;
  std::unique_ptr<PlatformWindow> native_window_;
  NativeView native_view_ = kNullNativeView;
  bool closed_ = false;
  Rect bounds_;
  bool visible_ = false;
  VisibilityTransition transition_ = VisibilityTransition::kBoth;
  ObserverSet<WidgetObserver> observers_;
  View* pressed_view_ = nullptr;
  View* hovered_view_ = nullptr;
  Rect damage_;
  bool paint_posted_ = false;
  Bitmap backing_store_;
  tasks::WeakPointerFactory<Widget> weak_factory_;
};

}  // namespace ui
