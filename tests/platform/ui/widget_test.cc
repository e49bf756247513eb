// Popup widgets: hosting and painting their contents view, input routing, bounds observers,
// and closing, after which a self-owned popup deletes its view and itself.
#include "platform/ui/views/widget.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/tasks/loop/message_loop.h"
#include "platform/tasks/loop/run_loop.h"
#include "platform/ui/views/widget_delegate_view.h"

namespace ui {
namespace {

// The three channels differ, so a picture with swapped channels would not match.
constexpr Color kFill = ColorFromRgb(0x20, 0x40, 0x60);

// A popup's contents: logs its input and its end, and fills itself.
class LoggingContents final : public WidgetDelegateView {
 public:
  explicit LoggingContents(std::vector<std::string>* log) : log_(log) {}
  // Writes to the log on destruction, so the log must outlive the view. This entry is how the
  // tests tell when deletion really happens.
  ~LoggingContents() override { log_->push_back("deleted"); }

  bool OnMousePressed(const MouseEvent& event) override {
    Log("pressed", event);
    return take_presses;
  }
  bool OnMouseDragged(const MouseEvent& event) override {
    Log("dragged", event);
    return true;
  }
  void OnMouseReleased(const MouseEvent& event) override { Log("released", event); }
  void OnMouseMoved(const MouseEvent& event) override { Log("moved", event); }
  void OnMouseExited(const MouseEvent&) override { log_->push_back("exited"); }
  void OnMouseCaptureLost() override { log_->push_back("capture lost"); }
  void OnGestureEvent(GestureEvent* event) override {
    Log("gesture", *event);
    event->SetHandled();
  }
  bool AcceleratorPressed(const Accelerator& accelerator) override {
    log_->push_back("accelerator " + std::to_string(accelerator.key_code()));
    return true;
  }
  void WidgetClosed() override { log_->push_back("closed"); }

  // The answer given to a press. When true, the drags and the release that follow come here too,
  // wherever the pointer is; when false, the release is not delivered.
  bool take_presses = true;

 protected:
  void OnPaint(Canvas& canvas) override { canvas.FillRect(GetLocalBounds(), kFill); }

 private:
  // Writes the position in this view's own coordinates, so the log also shows whether the widget
  // converted it properly.
  void Log(const char* what, const LocatedEvent& event) {
    log_->push_back(std::string(what) + " " + std::to_string(event.location().x) + "," +
                    std::to_string(event.location().y));
  }

  std::vector<std::string>* const log_;
};

// A child that takes nothing: presses and gestures go on to its parent.
class PassiveChild final : public View {};

// Counts closings and keeps each bounds change, so repeated notifications are visible.
struct BoundsLog final : WidgetObserver {
  void OnWidgetBoundsChanged(Widget&, const Rect& bounds) override { changes.push_back(bounds); }
  void OnWidgetClosing(Widget&) override { ++closings; }
  std::vector<Rect> changes;
  int closings = 0;
};

class PopupWidgetTest : public ::testing::Test {
 protected:
  // A self-owned popup over `parent`, at (100, 200), 40 x 30, shown.
  Widget* ShowPopup(NativeView parent, bool accept_events = true) {
    // The widget takes over this view and later deletes it. Each test must therefore close the
    // popup and run the loop, or both objects are left behind.
    contents_ = new LoggingContents(&log_);
    auto* widget = new Widget();
    WidgetInitParams params;
    params.type = WidgetType::kPopup;
    params.delegate = contents_;
    params.parent = parent;
    params.accept_events = accept_events;
    params.ownership = WidgetOwnership::kOwnsItself;
    widget->Init(params);
    // Sized before it is shown, so the contents view has its bounds when the first painting is
    // due.
    widget->SetBounds(Rect{100, 200, 40, 30});
    widget->Show();
    return widget;
  }

  tasks::MessageLoop loop_;
  std::vector<std::string> log_;
  // Not owned; it dangles once a closed popup has been deleted by the loop.
  LoggingContents* contents_ = nullptr;
};

TEST_F(PopupWidgetTest, HostsAndPaintsItsContentsView) {
  Widget window;
  // An ordinary window without a delegate, here only to supply a native view as parent.
  window.Init(nullptr);
  Widget* popup = ShowPopup(window.GetNativeView());
  EXPECT_EQ(popup->type(), WidgetType::kPopup);
  EXPECT_EQ(popup->parent(), window.GetNativeView());
  EXPECT_NE(popup->GetNativeView(), window.GetNativeView());
  EXPECT_NE(popup->GetNativeView(), kNullNativeView);
  EXPECT_EQ(popup->GetContentsView(), contents_);
  EXPECT_EQ(contents_->GetWidget(), popup);
  EXPECT_EQ(contents_->bounds(), (Rect{0, 0, 40, 30}));
  EXPECT_EQ(contents_->GetBoundsInScreen(), (Rect{100, 200, 40, 30}));
  EXPECT_TRUE(popup->IsVisible());

  EXPECT_TRUE(popup->backing_store().IsEmpty());  // painted by the loop, not at once
  tasks::RunLoop().RunUntilIdle();
  ASSERT_EQ(popup->backing_store().width(), 40);
  ASSERT_EQ(popup->backing_store().height(), 30);
  // The first and the last pixel, so the fill must reach both opposite corners.
  EXPECT_EQ(popup->backing_store().GetPixel(0, 0), kFill);
  EXPECT_EQ(popup->backing_store().GetPixel(39, 29), kFill);

  popup->SetBounds(Rect{100, 200, 50, 10});  // a new size: a new picture
  tasks::RunLoop().RunUntilIdle();
  EXPECT_EQ(popup->backing_store().width(), 50);
  EXPECT_EQ(popup->backing_store().GetPixel(49, 9), kFill);
  // A self-owned popup is freed only after Close and a run of the loop, so this pair ends the
  // tests.
  popup->Close();
  tasks::RunLoop().RunUntilIdle();
}

TEST_F(PopupWidgetTest, RoutesInputToTheViewsInTheirOwnCoordinates) {
  Widget* popup = ShowPopup(kNullNativeView);
  auto child = std::make_unique<PassiveChild>();
  // The child covers x from 10 to 29 and y from 10 to 19, so the points near (15, 12) hit it
  // first.
  child->SetBoundsRect(Rect{10, 10, 20, 10});
  contents_->AddChildView(std::move(child));

  popup->OnMouseEvent(MouseEvent(kEventMouseMoved, PointF{15.7f, 12.2f}, 0));
  popup->OnMouseEvent(MouseEvent(kEventMousePressed, PointF{15, 12}, kEventFlagLeftMouseButton));
  // Lies outside the 40 x 30 popup, but the press was taken, so drag and release still go to the
  // view that took it.
  popup->OnMouseEvent(MouseEvent(kEventMouseDragged, PointF{50, 60}, kEventFlagLeftMouseButton));
  popup->OnMouseEvent(MouseEvent(kEventMouseReleased, PointF{50, 60}, kEventFlagLeftMouseButton));
  // The child does not handle the tap, so it is offered to the contents, whose handler marks it as
  // handled.
  GestureEvent tap(kEventGestureTap, PointF{12, 11});
  popup->OnGestureEvent(&tap);
  EXPECT_TRUE(tap.handled());
  EXPECT_TRUE(popup->OnAccelerator(Accelerator(13, 0)));
  popup->OnMouseEvent(MouseEvent(kEventMouseExited, PointF{}, 0));
  // The move reached the child, which has no handlers; the press went on to the contents.
  EXPECT_EQ(log_, (std::vector<std::string>{"pressed 15,12", "dragged 50,60", "released 50,60",
                                            "gesture 12,11", "accelerator 13"}));

  log_.clear();
  popup->OnMouseEvent(MouseEvent(kEventMouseMoved, PointF{1, 1}, 0));
  popup->OnMouseEvent(MouseEvent(kEventMouseMoved, PointF{2, 1}, 0));
  // Entering the child makes the contents lose the hover: it gets an exit, and the move itself
  // goes to the child.
  popup->OnMouseEvent(MouseEvent(kEventMouseMoved, PointF{12, 12}, 0));  // into the child
  popup->OnMouseEvent(MouseEvent(kEventMouseDragged, PointF{2, 1}, 0));  // no press: dropped
  EXPECT_EQ(log_, (std::vector<std::string>{"moved 1,1", "moved 2,1", "exited"}));

  log_.clear();
  // A refused press binds nothing, so the release that follows has no receiver.
  contents_->take_presses = false;
  popup->OnMouseEvent(MouseEvent(kEventMousePressed, PointF{1, 1}, kEventFlagLeftMouseButton));
  popup->OnMouseEvent(MouseEvent(kEventMouseReleased, PointF{1, 1}, kEventFlagLeftMouseButton));
  EXPECT_EQ(log_, (std::vector<std::string>{"pressed 1,1"}));  // not taken: no release
  popup->Close();
  tasks::RunLoop().RunUntilIdle();
}

// Closing from inside an input handler leaves the view and widget alive until the loop runs.
TEST_F(PopupWidgetTest, CloseTellsAndThenDeletesTheViewAndItselfFromTheLoop) {
  Widget window;
  window.Init(nullptr);
  BoundsLog observer;
  Widget* popup = ShowPopup(window.GetNativeView());
  // Added after ShowPopup has set its bounds, so that first change is not recorded.
  popup->AddObserver(&observer);
  popup->SetBounds(Rect{1, 2, 3, 4});
  // The same bounds again must not produce a second change.
  popup->SetBounds(Rect{1, 2, 3, 4});
  // The contents take this press, so there is a capture for Close to end.
  popup->OnMouseEvent(MouseEvent(kEventMousePressed, PointF{1, 1}, kEventFlagLeftMouseButton));
  log_.clear();

  popup->Close();
  // The second call must add nothing: one closing is counted and one pair of log entries appears.
  popup->Close();
  EXPECT_EQ(log_, (std::vector<std::string>{"capture lost", "closed"}));
  EXPECT_TRUE(popup->IsClosed());
  EXPECT_FALSE(popup->IsVisible());
  EXPECT_EQ(popup->GetNativeView(), kNullNativeView);
  popup->OnMouseEvent(MouseEvent(kEventMouseMoved, PointF{1, 1}, 0));  // closed: dropped
  EXPECT_EQ(observer.changes, std::vector<Rect>{(Rect{1, 2, 3, 4})});
  EXPECT_EQ(observer.closings, 1);
  // Still allowed after Close, because the popup exists until the loop runs; it has to happen
  // before that.
  popup->RemoveObserver(&observer);

  tasks::RunLoop().RunUntilIdle();
  EXPECT_EQ(log_, (std::vector<std::string>{"capture lost", "closed", "deleted"}));
}

// A view that input is bound to may go first; the widget then forgets it.
TEST_F(PopupWidgetTest, ForgetsPressedAndHoveredViewsThatGo) {
  Widget* popup = ShowPopup(kNullNativeView);
  // Takes presses without logging, so an entry in the log could only come from the contents view.
  class TakingChild final : public View {
    bool OnMousePressed(const MouseEvent&) override { return true; }
  };
  auto child = std::make_unique<TakingChild>();
  child->SetBoundsRect(Rect{0, 0, 10, 10});
  contents_->AddChildView(std::move(child));
  // Makes the child both the hovered and the pressed view before it is destroyed.
  popup->OnMouseEvent(MouseEvent(kEventMouseMoved, PointF{5, 5}, 0));
  popup->OnMouseEvent(MouseEvent(kEventMousePressed, PointF{5, 5}, kEventFlagLeftMouseButton));
  contents_->RemoveAllChildViews();
  // With its receiver gone, the release is dropped and not passed on to the contents underneath.
  popup->OnMouseEvent(MouseEvent(kEventMouseReleased, PointF{5, 5}, kEventFlagLeftMouseButton));
  popup->OnMouseEvent(MouseEvent(kEventMouseExited, PointF{}, 0));
  EXPECT_TRUE(log_.empty());
  popup->Close();
  tasks::RunLoop().RunUntilIdle();
}

TEST_F(PopupWidgetTest, AWidgetThatAcceptsNoEventsDropsThem) {
  Widget* popup = ShowPopup(kNullNativeView, /*accept_events=*/false);
  popup->OnMouseEvent(MouseEvent(kEventMousePressed, PointF{1, 1}, kEventFlagLeftMouseButton));
  GestureEvent tap(kEventGestureTap, PointF{1, 1});
  popup->OnGestureEvent(&tap);
  EXPECT_FALSE(popup->OnAccelerator(Accelerator(27, 0)));
  EXPECT_FALSE(tap.handled());
  popup->Close();
  tasks::RunLoop().RunUntilIdle();
  // No lost capture is logged, because the press was dropped and nothing was ever captured.
  EXPECT_EQ(log_, (std::vector<std::string>{"closed", "deleted"}));
}

}  // namespace
}  // namespace ui
