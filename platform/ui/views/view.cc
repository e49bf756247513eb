/*
 * Works on the view tree in two directions. Host lookup, screen coordinates and repaint requests
 * climb the parent_ links to the root, whose host_ is the only one consulted; painting and hit
 * tests go down through children_. Changes of bounds, visibility, border or children end in a
 * repaint request, which is dropped if the view or one of its ancestors is hidden.
 */
#include "platform/ui/views/view.h"

#include <utility>

#include "platform/tasks/logging/check.h"
#include "platform/ui/accessibility/ax_event_notifier.h"
#include "platform/ui/geometry/geometry_operations.h"

namespace ui {

View::~View() {
  // Observers hear of it while the children and the border still exist. The derived class's part
  // is already destroyed, though, so virtual calls on the view reach View's own versions.
  observers_.Notify([&](ViewObserver& observer) { observer.OnViewIsDeleting(*this); });
  RemoveAllChildViews();
}

void View::AddChildViewImpl(std::unique_ptr<View> child) {
  TASKS_CHECK(child != nullptr && child->parent_ == nullptr);
  child->parent_ = this;
  children_.push_back(std::move(child));
  // `child` was moved from, so the new view is reached through the vector.
  children_.back()->SchedulePaint();
}

void View::RemoveAllChildViews() {
  if (children_.empty()) return;
  // Detached first, so that a child's observers see a tree without it while it goes.
  std::vector<std::unique_ptr<View>> removed = std::exchange(children_, {});
  for (const std::unique_ptr<View>& child : removed) child->parent_ = nullptr;
  // Destroys the children here, before the repaint is requested. Their own requests go nowhere, as
  // they no longer have a parent.
  removed.clear();
  SchedulePaint();
}

ViewTreeHost* View::GetHost() const {
  const View* root = this;
  while (root->parent_ != nullptr) root = root->parent_;
  return root->host_;
}

Widget* View::GetWidget() const {
  ViewTreeHost* host = GetHost();
  return host != nullptr ? host->GetWidget() : nullptr;
}

void View::SetBoundsRect(const Rect& bounds) {
  // Compared after BoundedRect, so setting the same rectangle again causes no repaint or
  // notification even when BoundedRect alters it.
  const Rect made = BoundedRect(bounds.origin(), bounds.size());
  if (made == bounds_) return;
  // The old place needs painting over as much as the new one.
  SchedulePaint();
  bounds_ = made;
  SchedulePaint();
  observers_.Notify([&](ViewObserver& observer) { observer.OnViewBoundsChanged(*this); });
}

Rect View::GetContentsBounds() const {
  return border_ ? InsetRect(GetLocalBounds(), border_->GetInsets()) : GetLocalBounds();
}

void View::SetVisible(bool visible) {
  if (visible == visible_) return;
  // SchedulePaintInRect ignores a hidden view, so the request has to come before the flag is
  // cleared, and after it is set when showing.
  if (!visible) SchedulePaint();
  visible_ = visible;
  if (visible) SchedulePaint();
}

// Adds up the origins from the view to the root, the root's own included, and then the host's. A
// point (5, 5) in a child at (10, 20) of a root at (0, 0), with the host at (100, 100), becomes
// (115, 125).
void View::ConvertPointToScreen(const View& view, Point* point) {
  const View* root = &view;
  for (const View* v = &view; v != nullptr; v = v->parent_) {
    point->x = ClampedAdd(point->x, v->x());
    point->y = ClampedAdd(point->y, v->y());
    root = v;
  }
  if (root->host_ != nullptr) {
    const Point origin = root->host_->GetScreenOrigin();
    point->x = ClampedAdd(point->x, origin.x);
    point->y = ClampedAdd(point->y, origin.y);
  }
}

void View::ConvertPointFromScreen(const View& view, Point* point) {
  Point origin;
  // Converts the view's origin to the screen and subtracts it, so both directions share one walk
  // up the tree.
  ConvertPointToScreen(view, &origin);
  point->x = ClampedSubtract(point->x, origin.x);
  point->y = ClampedSubtract(point->y, origin.y);
}

Rect View::GetBoundsInScreen() const {
  Point origin;
  ConvertPointToScreen(*this, &origin);
  return BoundedRect(origin, bounds_.size());
}

bool View::HitTestPoint(const Point& point) const { return RectContains(GetLocalBounds(), point); }

// Does not test the point against this view, so the caller does that first; a point outside still
// returns this view if no child contains it. The frontmost visible child that contains the point
// decides: siblings behind it are not asked. A part of a child that lies outside its parent is not
// reached, since the parent's hit test comes first.
View* View::GetEventHandlerForPoint(const Point& point) {
  // The last child is painted last, on top, so it is asked first.
  for (auto it = children_.rbegin(); it != children_.rend(); ++it) {
    View& child = **it;
    if (!child.visible_) continue;
    const Point in_child{ClampedSubtract(point.x, child.x()), ClampedSubtract(point.y, child.y())};
    if (child.HitTestPoint(in_child)) return child.GetEventHandlerForPoint(in_child);
  }
  return this;
}

void View::SetBorder(std::unique_ptr<Border> border) {
  border_ = std::move(border);
  SchedulePaint();
}

void View::SchedulePaint() { SchedulePaintInRect(GetLocalBounds()); }

void View::SchedulePaintInRect(const Rect& rect) {
  // Each level cuts the rectangle to its own bounds and repeats the visibility test. A child 20
  // wide at x = 90 in a parent 100 wide asks for 90 to 110, and the parent passes on only 90 to
  // 100.
  const Rect visible_part = IntersectRects(rect, GetLocalBounds());
  if (!visible_ || RectIsEmpty(visible_part)) return;
  const Rect in_parent = OffsetRect(visible_part, x(), y());
  if (parent_ != nullptr) {
    parent_->SchedulePaintInRect(in_parent);
  } else if (host_ != nullptr) {
    host_->ScheduleRepaint(in_parent);
  }
}

// The caller has already moved the canvas to this view's origin; for a root, that is left to
// whoever calls Paint.
void View::Paint(Canvas& canvas) {
  if (!visible_ || RectIsEmpty(bounds_)) return;
  OnPaint(canvas);
  for (const std::unique_ptr<View>& child : children_) {
    if (!child->visible_) continue;
    // Save and Restore keep one child's origin and clip from reaching the next. Translate comes
    // before ClipRect because the clip is given in the child's coordinates.
    canvas.Save();
    canvas.Translate(child->x(), child->y());
    canvas.ClipRect(child->GetLocalBounds());
    child->Paint(canvas);
    canvas.Restore();
  }
}

const ColorProvider& View::GetColorProvider() const {
  const ViewTreeHost* host = GetHost();
  // A tree without a host still gets usable colours.
  return host != nullptr ? host->GetColorProvider() : ColorProvider::GetDefault();
}

void View::NotifyAccessibilityEvent(int event, AXNativeEvent native_event) {
  AXEventNotifier::Get().NotifyViewEvent(*this, event, native_event);
}

bool View::OnMousePressed(const MouseEvent&) { return false; }
bool View::OnMouseDragged(const MouseEvent&) { return false; }
void View::OnMouseReleased(const MouseEvent&) {}
void View::OnMouseMoved(const MouseEvent&) {}
void View::OnMouseExited(const MouseEvent&) {}
void View::OnGestureEvent(GestureEvent*) {}
bool View::AcceleratorPressed(const Accelerator&) { return false; }

// An override replaces this altogether, so it has to call OnPaintBorder itself to keep the border.
void View::OnPaint(Canvas& canvas) { OnPaintBorder(canvas); }

void View::OnPaintBorder(Canvas& canvas) {
  if (border_) border_->Paint(GetLocalBounds(), canvas);
}

}  // namespace ui
