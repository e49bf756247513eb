/*
 * Joins a tree of views to a window: input is moved into a view's own coordinates and handed on,
 * and repaint requests are gathered and painted later into a bitmap. Show has no effect before
 * Init, while bounds may be set earlier and reach the contents view at Init. The pressed and
 * hovered views are plain pointers, cleared when an observed view is deleted. Close empties this
 * state before it tells the observers and then the delegate.
 */
#include "platform/ui/views/widget.h"

#include <utility>

#include "platform/tasks/callbacks/bind.h"
#include "platform/tasks/logging/source_location.h"
#include "platform/tasks/loop/current_thread.h"
#include "platform/ui/geometry/geometry_operations.h"
#include "platform/ui/graphics/cairo_canvas.h"

namespace ui {

namespace {

NativeView NextNativeView() {
  static NativeView last = kNullNativeView;
  return ++last;
}

// Where `view` stands in its tree's root, whose origin the widget keeps at its own.
Point OffsetInTree(const View& view) {
  Point offset;
  // The root's own position is left out: for a view at x 10 in a parent at x 20 directly under the
  // root, the loop adds 10 and 20, then stops at the root with 30.
  for (const View* v = &view; v->parent() != nullptr; v = v->parent()) {
    offset.x = ClampedAdd(offset.x, v->x());
    offset.y = ClampedAdd(offset.y, v->y());
  }
  return offset;
}

template <typename Event>
Event LocatedIn(const View& view, const Event& event) {
  const Point offset = OffsetInTree(view);
  // The caller's event stays as it was, so it can be located again for a parent. With an offset of
  // 30, x 50 becomes 20; a drag that has left the view can give a negative x.
  Event located = event;
  located.set_location(PointF{event.location_f().x - static_cast<float>(offset.x),
                              event.location_f().y - static_cast<float>(offset.y)});
  return located;
}

}  // namespace

Widget::Widget() : weak_factory_(this) {}

// The owner closes a frame window before it goes; a native part still here is dropped
// quietly, since the delegate may already be half destroyed.
Widget::~Widget() {
  // When one view is both pressed and hovered, this call leaves it observed and the next one ends
  // the observation.
  SetPressedView(nullptr);
  SetHoveredView(nullptr);
  if (contents_ != nullptr && contents_->GetHost() == this) contents_->SetHost(nullptr);
}

void Widget::Init(WidgetDelegate* delegate) {
  WidgetInitParams params;
  params.delegate = delegate;
  Init(params);
}

void Widget::Init(const WidgetInitParams& params) {
  if (native_window_ || closed_) return;
  params_ = params;
  delegate_ = params.delegate;
  native_window_ = std::make_unique<PlatformWindow>();
  native_view_ = NextNativeView();
  contents_ = delegate_ != nullptr ? delegate_->GetContentsView() : nullptr;
  if (contents_ != nullptr) {
    contents_->SetHost(this);
    // Bounds given before Init were only stored, so the contents view gets its size here.
    contents_->SetBoundsRect(Rect{0, 0, bounds_.width, bounds_.height});
  }
}

void Widget::Close() {
  if (!native_window_) return;
  if (pressed_view_ != nullptr) {
    View* pressed = pressed_view_;
    // Emptied before the view is told, so a handler that calls back into the widget finds no
    // pressed view.
    SetPressedView(nullptr);
    pressed->OnMouseCaptureLost();
  }
  SetHoveredView(nullptr);
  visible_ = false;
  native_window_.reset();
  native_view_ = kNullNativeView;
  closed_ = true;
  observers_.Notify([&](WidgetObserver& observer) { observer.OnWidgetClosing(*this); });
  if (delegate_ != nullptr) delegate_->WidgetClosed();
  if (params_.ownership != WidgetOwnership::kOwnsItself) return;
  // Later, so that the input handler that closed the popup returns into live objects; with no
  // loop to post to, nothing of the widget's runs any more, so it goes now.
  if (!tasks::CurrentThread::PostTask(
          tasks::SourceLocation::Current(),
          tasks::BindRunOnce(&Widget::DestroySelfOwned, weak_factory_.GetWeakPointer()))) {
    DestroySelfOwned();
  }
}

void Widget::DestroySelfOwned() {
  WidgetDelegate* delegate = delegate_;
  delegate_ = nullptr;
  // The contents view may still ask for its widget while it goes: it finds this one, closed.
  if (delegate != nullptr) delegate->DeleteDelegate();
  // The contents view may be the delegate itself, as with WidgetDelegateView, and be deleted by
  // now; the destructor must not ask it for its host.
  contents_ = nullptr;
  delete this;
}

NativeView Widget::GetNativeView() const { return native_view_; }

std::u16string Widget::GetWindowTitle() const {
  return delegate_ != nullptr ? delegate_->GetWindowTitle() : std::u16string();
}

void Widget::SetBounds(const Rect& bounds) {
  const Rect made = BoundedRect(bounds.origin(), bounds.size());
  if (made == bounds_) return;
  bounds_ = made;
  if (contents_ != nullptr) contents_->SetBoundsRect(Rect{0, 0, made.width, made.height});
  observers_.Notify(
      [&](WidgetObserver& observer) { observer.OnWidgetBoundsChanged(*this, bounds_); });
}

void Widget::Show() {
  if (!native_window_ || visible_) return;
  visible_ = true;
  // Damage gathered while hidden is dropped by PaintNow, so showing asks for the whole widget.
  ScheduleRepaint(Rect{0, 0, bounds_.width, bounds_.height});
}

void Widget::Hide() {
  if (!visible_) return;
  SetHoveredView(nullptr);
  visible_ = false;
}

void Widget::OnMouseEvent(const MouseEvent& event) {
  if (!params_.accept_events || !visible_ || contents_ == nullptr) return;
  switch (event.type()) {
    case kEventMousePressed:
      for (View* view = contents_->GetEventHandlerForPoint(event.location()); view != nullptr;
           view = view->parent()) {
        if (view->OnMousePressed(LocatedIn(*view, event))) {
          SetPressedView(view);
          return;
        }
      }
      return;
    case kEventMouseDragged:
      if (pressed_view_ != nullptr) {
        static_cast<void>(pressed_view_->OnMouseDragged(LocatedIn(*pressed_view_, event)));
      }
      return;
    case kEventMouseReleased:
      if (pressed_view_ != nullptr) {
        View* pressed = pressed_view_;
        // Cleared first: a release handler that closes the widget then gets no OnMouseCaptureLost
        // for a press that has ended.
        SetPressedView(nullptr);
        pressed->OnMouseReleased(LocatedIn(*pressed, event));
      }
      return;
    case kEventMouseMoved: {
      View* target = contents_->GetEventHandlerForPoint(event.location());
      SetHoveredView(target);
      target->OnMouseMoved(LocatedIn(*target, event));
      return;
    }
    case kEventMouseExited:
      SetHoveredView(nullptr);
      return;
    default:
      return;
  }
}

void Widget::OnGestureEvent(GestureEvent* event) {
  if (!params_.accept_events || !visible_ || contents_ == nullptr) return;
  for (View* view = contents_->GetEventHandlerForPoint(event->location());
       view != nullptr && !event->handled(); view = view->parent()) {
    GestureEvent located = LocatedIn(*view, *event);
    view->OnGestureEvent(&located);
    // The view marked only its own located copy; passing the mark back stops the climb and tells
    // the caller.
    if (located.handled()) event->SetHandled();
  }
}

bool Widget::OnAccelerator(const Accelerator& accelerator) {
  if (!params_.accept_events || contents_ == nullptr) return false;
  return contents_->AcceleratorPressed(accelerator);
}

void Widget::ScheduleRepaint(const Rect& rect) {
  damage_ = UnionRects(damage_, rect);
  // One posted task serves the requests made until it runs; it paints the union of their
  // rectangles.
  if (paint_posted_) return;
  // Painting waits for the thread's message loop; without one there is nothing to show.
  paint_posted_ = tasks::CurrentThread::PostTask(
      tasks::SourceLocation::Current(),
      tasks::BindRunOnce(&Widget::PaintNow, weak_factory_.GetWeakPointer()));
}

void Widget::PaintNow() {
  // Reset before painting, so that a repaint asked for while the views paint posts a new task.
  paint_posted_ = false;
  Rect damage = std::exchange(damage_, Rect{});
  if (!visible_ || contents_ == nullptr || RectIsEmpty(bounds_)) return;
  if (backing_store_.width() != bounds_.width || backing_store_.height() != bounds_.height) {
    // A new bitmap holds nothing of the old picture, so the damage grows to the whole widget.
    backing_store_ = Bitmap(bounds_.width, bounds_.height, Bitmap::Alpha::kOpaque);
    damage = Rect{0, 0, bounds_.width, bounds_.height};
  }
  if (backing_store_.IsEmpty()) return;  // larger than an image can be
  CairoCanvas canvas(backing_store_);
  canvas.ClipRect(damage);
  contents_->Paint(canvas);
}

void Widget::OnViewIsDeleting(View& observed) {
  if (pressed_view_ == &observed) pressed_view_ = nullptr;
  if (hovered_view_ == &observed) hovered_view_ = nullptr;
}

void Widget::SetPressedView(View* view) {
  View* previous = std::exchange(pressed_view_, view);
  if (previous == view) return;
  if (view != nullptr) view->AddObserver(this);
  // A view that is still hovered stays observed, so that its deletion clears hovered_view_ too.
  if (previous != nullptr && previous != hovered_view_) previous->RemoveObserver(this);
}

void Widget::SetHoveredView(View* view) {
  View* previous = std::exchange(hovered_view_, view);
  if (previous == view) return;
  if (view != nullptr) view->AddObserver(this);
  if (previous == nullptr) return;
  if (previous != pressed_view_) previous->RemoveObserver(this);
  // Sent last, once pointer and observation are settled, because the handler may call back into
  // the widget; the event carries no mouse position.
  previous->OnMouseExited(MouseEvent(kEventMouseExited, PointF{}, 0));
}

}  // namespace ui
