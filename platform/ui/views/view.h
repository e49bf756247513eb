// View: a rectangle of the user interface in a tree of views. A view owns its children and
// its border; its bounds are in its parent's coordinates (the root's in its host's). It
// paints itself and then its children, each moved to its origin and clipped to its bounds;
// input reaches the deepest visible view under the point (GetEventHandlerForPoint). Asking
// for a repaint goes up the tree to the host, if the tree has one. A view tells its
// observers when its bounds change and when it is being deleted, and raises accessibility
// events through the AXEventNotifier.
//
// Main (user-interface) thread only. A view is deleted by its parent (RemoveAllChildViews, or
// the parent's own deletion) or, for a root, by its owner.
#pragma once

#include <memory>
#include <vector>

#include "platform/ui/accessibility/ax_node_data.h"
#include "platform/ui/base/observer_set.h"
#include "platform/ui/events/accelerator.h"
#include "platform/ui/events/drag_controller.h"
#include "platform/ui/events/gesture_event.h"
#include "platform/ui/events/mouse_event.h"
#include "platform/ui/geometry/point.h"
#include "platform/ui/geometry/rect.h"
#include "platform/ui/graphics/canvas.h"
#include "platform/ui/graphics/color_provider.h"
#include "platform/ui/views/border.h"
#include "platform/ui/views/view_observer.h"
#include "platform/ui/views/view_tree_host.h"

namespace ui {

class Widget;

// Whether a view takes the keyboard focus.
enum class FocusBehavior : int {
  kNever = 0,
  kAlways = 1,
  kAccessibleOnly = 2,
};

class View {
 public:
  View() = default;
  View(const View&) = delete;
  View& operator=(const View&) = delete;
  virtual ~View();

  // The tree. A new child goes last, in front of the others.
  template <typename T>
  T* AddChildView(std::unique_ptr<T> child) {
    T* added = child.get();
    AddChildViewImpl(std::unique_ptr<View>(std::move(child)));
    return added;
  }
  void RemoveAllChildViews();
  [[nodiscard]] size_t child_count() const { return children_.size(); }
  [[nodiscard]] View* child_at(size_t index) const { return children_.at(index).get(); }
  [[nodiscard]] View* parent() const { return parent_; }

  // The host of the tree this view is in, if any; only a root view is given one.
  void SetHost(ViewTreeHost* host) { host_ = host; }
  [[nodiscard]] ViewTreeHost* GetHost() const;
  // The widget that shows the tree, or null.
  [[nodiscard]] Widget* GetWidget() const;

  // Geometry.
  [[nodiscard]] const Rect& bounds() const { return bounds_; }
  [[nodiscard]] int x() const { return bounds_.x; }
  [[nodiscard]] int y() const { return bounds_.y; }
  [[nodiscard]] int width() const { return bounds_.width; }
  [[nodiscard]] int height() const { return bounds_.height; }
  // The rectangle is made to follow the toolkit's rule (see geometry_operations.h).
  void SetBoundsRect(const Rect& bounds);
  [[nodiscard]] Rect GetLocalBounds() const { return Rect{0, 0, width(), height()}; }
  // The local bounds less the border's insets.
  [[nodiscard]] Rect GetContentsBounds() const;
  [[nodiscard]] bool GetVisible() const { return visible_; }
  void SetVisible(bool visible);

  // Coordinates: from the view's own to the screen's and back (through the host's screen
  // origin; a tree without a host stands at the screen's origin). Sums saturate.
  static void ConvertPointToScreen(const View& view, Point* point);
  static void ConvertPointFromScreen(const View& view, Point* point);
  [[nodiscard]] Rect GetBoundsInScreen() const;

  // Hit tests, in the view's own coordinates.
  [[nodiscard]] virtual bool HitTestPoint(const Point& point) const;
  // The deepest visible view at `point` that contains it: this view when no child does.
  [[nodiscard]] View* GetEventHandlerForPoint(const Point& point);

  // Painting.
  void SetBorder(std::unique_ptr<Border> border);
  [[nodiscard]] const Border* border() const { return border_.get(); }
  void SchedulePaint();
  void SchedulePaintInRect(const Rect& rect);
  // Paints the view and its children onto `canvas`, whose user space is the view's own.
  void Paint(Canvas& canvas);
  [[nodiscard]] const ColorProvider& GetColorProvider() const;

  // Focus and dragging.
  void SetFocusBehavior(FocusBehavior behavior) { focus_behavior_ = behavior; }
  [[nodiscard]] FocusBehavior focus_behavior() const { return focus_behavior_; }
  void set_drag_controller(DragController* controller) { drag_controller_ = controller; }
  [[nodiscard]] DragController* drag_controller() const { return drag_controller_; }

  // Observers.
  void AddObserver(ViewObserver* observer) { observers_.Add(observer); }
  void RemoveObserver(ViewObserver* observer) { observers_.Remove(observer); }
  [[nodiscard]] bool HasObserver(const ViewObserver* observer) const {
    return observers_.Has(observer);
  }

  // Accessibility.
  virtual void GetAccessibleNodeData(AXNodeData* data) { static_cast<void>(data); }
  void NotifyAccessibilityEvent(int event, AXNativeEvent native_event);

  // Input, in the view's own coordinates. Handlers that return bool tell whether they took
  // the event; a view that takes a press receives the drags and the release that follow.
  virtual bool OnMousePressed(const MouseEvent& event);
  virtual bool OnMouseDragged(const MouseEvent& event);
  virtual void OnMouseReleased(const MouseEvent& event);
  virtual void OnMouseMoved(const MouseEvent& event);
  virtual void OnMouseExited(const MouseEvent& event);
  // The press that the view took ended some other way than by a release over it.
  virtual void OnMouseCaptureLost() {}
  virtual void OnGestureEvent(GestureEvent* event);
  virtual bool AcceleratorPressed(const Accelerator& accelerator);

 protected:
  // Paints the view itself; by default only the border.
  virtual void OnPaint(Canvas& canvas);
  void OnPaintBorder(Canvas& canvas);

 private:
  void AddChildViewImpl(std::unique_ptr<View> child);

  View* parent_ = nullptr;
  std::vector<std::unique_ptr<View>> children_;
  ViewTreeHost* host_ = nullptr;
  Rect bounds_;
  bool visible_ = true;
  std::unique_ptr<Border> border_;
  FocusBehavior focus_behavior_ = FocusBehavior::kNever;
  DragController* drag_controller_ = nullptr;
  ObserverSet<ViewObserver> observers_;
};

}  // namespace ui
