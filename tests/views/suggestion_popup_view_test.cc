// The form-suggestion popup view: showing over its parent widget and the links it makes,
// hiding and what it unlinks, going while linked, keys through the frame's widget host,
// accelerators, mouse and touch input through the widget's routing, focus loss and parent
// moves, selection and list changes.
#include "views/suggestion_popup_view.h"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "platform/ui/views/focus_manager.h"
#include "tests/views/suggestion_popup_fixture.h"
#include "views/suggestion_row_view.h"

namespace host {
namespace {

// Drives the popup from outside and checks what its widget, its rows and its controller report
// back. Tests show a view over a parent widget, send input through the widget, the focus manager
// or the frame's key handling, or call the view directly, then read the selected line and the
// controller's records. Hiding has two stages: the view lets go of its controller and closes its
// widget at once, while a later task deletes the view. A hidden view can therefore still be read
// until the loop runs, and a DeletionWatch tells whether it went after that.
constexpr int32_t kTab = 0x09;
constexpr int32_t kReturn = 0x0D;
constexpr int32_t kEscape = 0x1B;
constexpr int32_t kPageUp = 0x21;
constexpr int32_t kPageDown = 0x22;
constexpr int32_t kEnd = 0x23;
constexpr int32_t kHome = 0x24;
constexpr int32_t kLeft = 0x25;
constexpr int32_t kUp = 0x26;
constexpr int32_t kRight = 0x27;
constexpr int32_t kDown = 0x28;

// The middle of each line, in the popup's coordinates.
constexpr int kRowY[] = {13, 37, 61};
constexpr int kBelowPopup = 500;

// The result is compared with the view's show_time_microseconds(), so both have to count from the
// same steady clock.
int64_t NowMicroseconds() {
  return std::chrono::duration_cast<std::chrono::microseconds>(
             std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

// The fractions make the conversion to whole pixels count: y 73 is sent as 73.75 and still has to
// be taken as 73, the bottom border that the mouse-move test aims at.
ui::MouseEvent Mouse(ui::EventType type, int y, int flags = ui::kEventFlagLeftMouseButton,
                     int click_count = 1) {
  return ui::MouseEvent(type, ui::PointF{10.5F, static_cast<float>(y) + 0.75F}, flags, click_count);
}

// Moves made this long after the widget appeared select lines.
void WaitPastTheFirstMoment() {
  // The sleep lasts at least the time asked for, and the view took its show time before this call,
  // so the extra 10 ms puts the next move clearly past the limit.
  std::this_thread::sleep_for(
      std::chrono::microseconds(SuggestionPopupView::kIgnoreMovesMicroseconds + 10'000));
}

TEST_F(SuggestionPopupTest, ShowMakesAPopupOverTheParentWithRowsAndTakesTheFramesKeys) {
  SuggestionPopupView* view = ShowPopup();
  ui::Widget* widget = view->GetWidget();
  ASSERT_NE(widget, nullptr);
  EXPECT_EQ(widget->type(), ui::WidgetType::kPopup);
  EXPECT_EQ(widget->parent(), parent_.GetNativeView());
  EXPECT_EQ(widget->GetContentsView(), view);
  EXPECT_TRUE(widget->IsVisible());
  EXPECT_EQ(widget->GetWindowBoundsInScreen(), controller_.popup_bounds());
  EXPECT_EQ(widget->visibility_animation_transition(), ui::VisibilityTransition::kOnHide);
  EXPECT_TRUE(parent_.HasObserver(view));
  ASSERT_NE(view->border(), nullptr);
  EXPECT_EQ(view->border()->GetInsets(), ui::Insets::All(1));
  EXPECT_GT(view->show_time_microseconds(), 0);
  // The whole list is compared, so showing must announce the menu's start once and nothing else,
  // not even for the rows.
  EXPECT_EQ(ax_events_, (std::vector<AXEventRecord>{{view, ui::kAXEventMenuPopupStart}}));

  ui::AXNodeData data;
  view->GetAccessibleNodeData(&data);
  EXPECT_EQ(data, (ui::AXNodeData{ui::kAXRoleMenuListPopup, u"Autofill Menu"}));
  ASSERT_EQ(view->child_count(), 3U);
  const std::u16string values[] = {u"alpha", u"beta", u"gamma"};
  for (size_t line = 0; line < 3; ++line) {
    ui::View* row = view->child_at(line);
    EXPECT_EQ(row->focus_behavior(), ui::FocusBehavior::kAlways);
    EXPECT_EQ(row->drag_controller(), view);
    ui::AXNodeData row_data;
    row->GetAccessibleNodeData(&row_data);
    EXPECT_EQ(row_data, (ui::AXNodeData{ui::kAXRoleMenuListOption, values[line]}));
  }
  EXPECT_EQ(view->focus_behavior(), ui::FocusBehavior::kAlways);
  EXPECT_EQ(view->drag_controller(), view);
  // The view is the drag controller for itself and its rows, yet it refuses a drag even when the
  // pointer went 29 pixels both ways.
  EXPECT_FALSE(view->CanStartDragForView(*view, ui::Point{1, 1}, ui::Point{30, 30}));

  view->Show();  // again: still one key-press callback in the frame's widget host
  EXPECT_TRUE(PressKey(kDown));
  EXPECT_EQ(view->selected_line(), 0);
  DeletionWatch watch(view);
  EXPECT_TRUE(PressKey(kEscape));
  EXPECT_TRUE(Hidden());
  EXPECT_EQ(ax_events_.back(), (AXEventRecord{view, ui::kAXEventMenuPopupEnd}));
  EXPECT_FALSE(parent_.HasObserver(view));
  // Pressed before the loop runs, while the view still exists: it is the hide that takes the
  // callback away, not the view's deletion.
  EXPECT_FALSE(PressKey(kEscape));  // the frame's keys go to the page again
  tasks::RunLoop().RunUntilIdle();
  EXPECT_TRUE(watch.deleted());
  EXPECT_FALSE(PressKey(kEscape));  // and no callback is left to reach the deleted view
  // A view that was hidden first has no controller any more when it is deleted, so it has nobody
  // to tell. A view deleted while still linked makes this count 1.
  EXPECT_EQ(controller_.forget_count(), 0);
}

// A view whose Show made no widget has nothing to delete it: the hide does.
TEST_F(SuggestionPopupTest, ShowNeedsAVisibleOpenParentUnlessAProxyIsSet) {
  ui::Widget hidden;
  hidden.Init(nullptr);
  ui::Widget closed;
  closed.Init(nullptr);
  closed.Show();
  closed.Close();
  struct Case {
    const char* name;
    ui::Widget* parent;
    bool with_controller;
    bool with_proxy;
    bool shows;
  };
  // The proxy lifts only the need for a visible parent: with it the hidden parent will do, but a
  // closed or null parent is still refused.
  const Case cases[] = {
      {"hidden parent", &hidden, true, false, false},
      {"hidden parent, proxy", &hidden, true, true, true},
      {"closed parent, proxy", &closed, true, true, false},
      {"no parent", nullptr, true, true, false},
      {"no controller", &parent_, false, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // MakeView ties the view to the fixture's controller, so the row without a controller builds
    // its view directly. Either way the view is a bare pointer that must be got rid of at the end
    // of the row.
    auto* view =
        c.with_controller ? MakeView(c.parent) : new SuggestionPopupView(nullptr, c.parent);
    if (c.with_proxy) view->SetViewProxy(std::make_unique<OffscreenViewProxy>(view));
    view->Show();
    EXPECT_EQ(view->GetWidget() != nullptr, c.shows);
    if (c.with_controller) {
      // A refused Show must leave no key callback behind, so Escape is consumed only in the row
      // that shows. There it also hides the popup, and the watch below can still be set because
      // the deletion waits for the loop.
      EXPECT_EQ(PressKey(kEscape), c.shows);
    }
    DeletionWatch watch(view);
    if (c.with_controller) {
      HideAndSettle();
    } else {
      // With no controller there is nobody to ask for the hide, so the test releases the view
      // itself; otherwise it would leak.
      view->ReleaseNativeWidget();
      tasks::RunLoop().RunUntilIdle();
    }
    EXPECT_TRUE(watch.deleted());
    EXPECT_EQ(controller_.forget_count(), 0);
  }
}

// Between the hide and the widget's deleting the view, nothing reaches the controller.
TEST_F(SuggestionPopupTest, AReleasedViewDoesNothingUntilItsWidgetDeletesIt) {
  SuggestionPopupView* view = MakeView(&parent_);
  view->SetViewProxy(std::make_unique<OffscreenViewProxy>(view));
  view->Show();
  ASSERT_TRUE(PressKey(kDown));
  ui::Widget* widget = view->GetWidget();
  const ui::Rect shown_at = widget->GetWindowBoundsInScreen();
  const ui::Rect proxy_at = view->view_proxy()->bounds();
  DeletionWatch watch(view);
  controller_.TeardownNativeView();
  EXPECT_EQ(view->controller(), nullptr);
  EXPECT_TRUE(widget->IsClosed());
  // Counted after the hide, so that a further request from the released view would show as a
  // difference.
  const int teardowns = controller_.teardown_count();

  // Both rectangles differ from those the popup was shown with, so a Redraw that still reached the
  // controller would move the widget or the proxy.
  controller_.set_popup_bounds(ui::Rect{1, 2, 3, 4});
  controller_.set_bounds_in_parent_view(ui::Rect{5, 6, 7, 8});
  view->Redraw();
  EXPECT_EQ(widget->GetWindowBoundsInScreen(), shown_at);
  EXPECT_EQ(view->view_proxy()->bounds(), proxy_at);
  view->SetSelection(1);
  EXPECT_EQ(view->selected_line(), 0);
  view->OnListChanged();
  view->AcceptAt(ui::Point{10, kRowY[1]});
  content::NativeKeyboardEvent escape;
  escape.event.windows_key_code = kEscape;
  EXPECT_FALSE(view->HandleKey(escape));
  EXPECT_TRUE(view->AcceleratorPressed(ui::Accelerator(kEscape, 0)));  // consumed regardless
  // A focus change to the parent and a move of the parent each hide a linked popup. Here neither
  // may reach the controller again.
  ui::FocusManager::Get().OnNativeFocusChanged(parent_.GetNativeView());
  parent_.SetBounds(ui::Rect{0, 0, 10, 10});
  EXPECT_EQ(controller_.teardown_count(), teardowns);
  EXPECT_TRUE(controller_.accepted_lines().empty());

  tasks::RunLoop().RunUntilIdle();
  EXPECT_TRUE(watch.deleted());
  EXPECT_EQ(controller_.forget_count(), 0);
}

// The order matters: hide, destroy the parent, then run the loop. The view outlives its parent for
// a while, so it has to drop its link to the parent when it is hidden; doing so in its destructor
// would use a deleted widget.
TEST_F(SuggestionPopupTest, AParentWindowThatGoesBeforeTheReleasedViewIsDeletedIsNotTouched) {
  auto window = std::make_unique<ui::Widget>();
  window->Init(nullptr);
  window->SetBounds(ui::Rect{0, 0, 300, 200});
  window->Show();
  SuggestionPopupView* view = MakeView(window.get());
  view->Show();
  ASSERT_NE(view->GetWidget(), nullptr);
  DeletionWatch watch(view);
  controller_.TeardownNativeView();
  ASSERT_FALSE(watch.deleted());  // its widget deletes it from a posted task
  window->Close();
  window.reset();
  tasks::RunLoop().RunUntilIdle();
  EXPECT_TRUE(watch.deleted());
}

// The widget closed by someone else deletes the view, which unlinks itself on the way.
TEST_F(SuggestionPopupTest, AViewThatGoesWhileLinkedUnlinksAndTellsItsController) {
  SuggestionPopupView* view = ShowPopup();
  // The press gives the view the mouse capture, which the Close below takes away again. That loss
  // is what clears the selection, before any task has run.
  view->GetWidget()->OnMouseEvent(Mouse(ui::kEventMousePressed, kRowY[1]));
  view->SetSelection(1);
  DeletionWatch watch(view);
  view->GetWidget()->Close();
  EXPECT_EQ(view->selected_line(), std::nullopt);  // the press lost its capture
  tasks::RunLoop().RunUntilIdle();
  ASSERT_TRUE(watch.deleted());
  // The view was never hidden through its controller, so its destructor has to report that it is
  // gone; otherwise the controller would keep a pointer to a deleted view.
  EXPECT_EQ(controller_.forget_count(), 1);
  EXPECT_TRUE(Hidden());
  EXPECT_FALSE(PressKey(kEscape));
  ui::FocusManager::Get().OnNativeFocusChanged(parent_.GetNativeView());
  parent_.SetBounds(ui::Rect{0, 0, 10, 10});
  // Neither the focus change nor the parent's move may find the deleted view, and its going must
  // not have been turned into a hide request either.
  EXPECT_EQ(controller_.teardown_count(), 0);
}

TEST_F(SuggestionPopupTest, KeysMoveTheSelectionAcceptAndHide) {
  const std::vector<std::u16string> three = {u"alpha", u"beta", u"gamma"};
  struct Case {
    const char* name;
    std::vector<std::u16string> values;
    std::optional<int> selected;
    int32_t key;
    bool consumed;
    std::optional<int> selected_after;
    std::vector<int> accepted;
    bool hides;
  };
  // Down and Up wrap round: with three lines, Down on 2 gives 0 and Up on 0 gives 2. With no
  // selection they start at the first and the last line. With no lines the key is still consumed,
  // but no index may be made up, neither 0 nor -1.
  const Case cases[] = {
      {"down, none selected", three, std::nullopt, kDown, true, 0, {}, false},
      {"down", three, 0, kDown, true, 1, {}, false},
      {"down on the last line", three, 2, kDown, true, 0, {}, false},
      {"up, none selected", three, std::nullopt, kUp, true, 2, {}, false},
      {"up on the first line", three, 0, kUp, true, 2, {}, false},
      {"up", three, 2, kUp, true, 1, {}, false},
      {"home", three, 1, kHome, true, 0, {}, false},
      {"page up", three, 2, kPageUp, true, 0, {}, false},
      {"end", three, 0, kEnd, true, 2, {}, false},
      {"page down", three, std::nullopt, kPageDown, true, 2, {}, false},
      {"left", three, 1, kLeft, false, 1, {}, false},
      {"right", three, 1, kRight, false, 1, {}, false},
      {"other key", three, 1, 0x41, false, 1, {}, false},
      {"tab accepts but leaves the key", three, 1, kTab, false, 1, {1}, true},
      {"tab, none selected", three, std::nullopt, kTab, false, std::nullopt, {}, false},
      {"return accepts", three, 2, kReturn, true, 2, {2}, true},
      {"return, none selected", three, std::nullopt, kReturn, false, std::nullopt, {}, false},
      {"escape, none selected", three, std::nullopt, kEscape, true, std::nullopt, {}, true},
      {"up with no lines selects nothing", {}, std::nullopt, kUp, true, std::nullopt, {}, false},
      {"end with no lines selects nothing", {}, std::nullopt, kEnd, true, std::nullopt, {}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A controller for each row starts with no accepted lines, so the whole list can be compared
    // with the expected one.
    ListSuggestionController controller(c.values, {});
    SuggestionPopupView* view = ShowPopupFor(controller);
    view->SetSelection(c.selected);
    EXPECT_EQ(PressKey(c.key), c.consumed);
    EXPECT_EQ(controller.accepted_lines(), c.accepted);
    EXPECT_EQ(controller.view() == nullptr, c.hides);
    EXPECT_EQ(view->selected_line(), c.selected_after);  // still here: deleted from the loop
    // Rows that did not hide still have a linked view here. It must go before the controller at
    // the end of the loop body, because it points to that controller.
    HideAndSettle(controller);
  }
}

TEST_F(SuggestionPopupTest, AcceleratorsReturnAndEscapeWithoutModifiers) {
  struct Case {
    const char* name;
    ui::Accelerator accelerator;
    std::optional<int> selected;
    bool handled;
    std::vector<int> accepted;
    bool hides;
  };
  const Case cases[] = {
      {"return", ui::Accelerator(kReturn, 0), 1, true, {1}, true},
      {"return, none selected", ui::Accelerator(kReturn, 0), std::nullopt, false, {}, false},
      {"shift return", ui::Accelerator(kReturn, ui::kShiftDown), 1, false, {}, false},
      {"escape", ui::Accelerator(kEscape, 0), std::nullopt, true, {}, true},
      {"control escape", ui::Accelerator(kEscape, ui::kControlDown), 1, false, {}, false},
      {"other key", ui::Accelerator(0x41, 0), 1, false, {}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The rows share the fixture's controller, whose list keeps growing, so each row checks only
    // the growth. After the first row the list holds one line, and the second row must leave it at
    // one.
    const std::vector<int> accepted_before = controller_.accepted_lines();
    SuggestionPopupView* view = ShowPopup();
    view->SetSelection(c.selected);
    EXPECT_EQ(view->GetWidget()->OnAccelerator(c.accelerator), c.handled);
    EXPECT_EQ(controller_.accepted_lines().size() - accepted_before.size(), c.accepted.size());
    // An empty expectation has no last element to compare, and calling back() on an empty vector
    // is undefined.
    if (!c.accepted.empty()) {
      EXPECT_EQ(controller_.accepted_lines().back(), c.accepted.back());
    }
    EXPECT_EQ(Hidden(), c.hides);
    HideAndSettle();
  }
}

TEST_F(SuggestionPopupTest, MouseMovesSelectOnlyAfterTheFirstMomentAndLeaveClears) {
  SuggestionPopupView* view = ShowPopup();
  ui::Widget* widget = view->GetWidget();
  widget->OnMouseEvent(Mouse(ui::kEventMouseMoved, kRowY[1]));
  // A slow run may deliver the move after the limit, when it rightly selects. The time is read
  // after the move, so if it is still within the limit here, the move was too, and only then is
  // the result certain.
  if (NowMicroseconds() - view->show_time_microseconds() <=
      SuggestionPopupView::kIgnoreMovesMicroseconds) {
    EXPECT_EQ(view->selected_line(), std::nullopt);
  }
  WaitPastTheFirstMoment();
  widget->OnMouseEvent(Mouse(ui::kEventMouseMoved, kRowY[1]));
  EXPECT_EQ(view->selected_line(), 1);
  EXPECT_EQ(controller_.RowBackgroundColorId(1), ui::kColorPopupSelectedBackground);
  widget->OnMouseEvent(Mouse(ui::kEventMouseMoved, 1000));  // below every line, off the view
  EXPECT_EQ(view->selected_line(), std::nullopt);
  widget->OnMouseEvent(Mouse(ui::kEventMouseMoved, 73));  // the bottom border: the last line
  EXPECT_EQ(view->selected_line(), 2);

  // Leaving clears the selection from a posted task.
  widget->OnMouseEvent(Mouse(ui::kEventMouseExited, 0, 0));
  EXPECT_EQ(view->selected_line(), 2);
  tasks::RunLoop().RunUntilIdle();
  EXPECT_EQ(view->selected_line(), std::nullopt);

  // A task posted after the view's deletion was posted finds it gone, and does nothing.
  DeletionWatch watch(view);
  controller_.TeardownNativeView();
  // The exit goes straight to the view, whose widget is already closed. It queues its task behind
  // the deletion, so the view is gone when that task runs.
  view->OnMouseExited(Mouse(ui::kEventMouseExited, 0, 0));
  tasks::RunLoop().RunUntilIdle();
  EXPECT_TRUE(watch.deleted());
}

TEST_F(SuggestionPopupTest, ALeftButtonReleaseOverALineAcceptsIt) {
  struct Case {
    const char* name;
    int release_flags;
    int click_count;
    int release_y;
    std::vector<int> accepted;
  };
  const Case cases[] = {
      {"left button", ui::kEventFlagLeftMouseButton, 1, kRowY[2], {2}},
      {"right button", ui::kEventFlagRightMouseButton, 1, kRowY[2], {}},
      {"two buttons",
       ui::kEventFlagLeftMouseButton | ui::kEventFlagRightMouseButton,
       1,
       kRowY[2],
       {}},
      {"a double click's press is not taken", ui::kEventFlagLeftMouseButton, 2, kRowY[2], {}},
      {"released off the view", ui::kEventFlagLeftMouseButton, 1, kBelowPopup, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ListSuggestionController controller({u"alpha", u"beta", u"gamma"}, {});
    SuggestionPopupView* view = ShowPopupFor(controller);
    ui::Widget* widget = view->GetWidget();
    // The press uses the left button in each row; only its click count varies. With a count of 2
    // the view does not take the press, and the release that follows accepts nothing.
    widget->OnMouseEvent(
        Mouse(ui::kEventMousePressed, kRowY[0], ui::kEventFlagLeftMouseButton, c.click_count));
    widget->OnMouseEvent(Mouse(ui::kEventMouseReleased, c.release_y, c.release_flags));
    EXPECT_EQ(controller.accepted_lines(), c.accepted);
    EXPECT_EQ(controller.view() == nullptr, !c.accepted.empty());
    HideAndSettle(controller);
  }
}

TEST_F(SuggestionPopupTest, DragsSelectAtOnceAndTellWhetherTheyAreOnTheView) {
  SuggestionPopupView* view = ShowPopup();
  // Sent straight after the show without waiting: the time limit that holds back plain moves does
  // not apply to drags. The return value is true only while the pointer is on the view, and
  // leaving it clears the selection.
  EXPECT_TRUE(view->OnMouseDragged(Mouse(ui::kEventMouseDragged, kRowY[2])));
  EXPECT_EQ(view->selected_line(), 2);
  EXPECT_FALSE(view->OnMouseDragged(Mouse(ui::kEventMouseDragged, kBelowPopup)));
  EXPECT_EQ(view->selected_line(), std::nullopt);

  ui::Widget* widget = view->GetWidget();
  widget->OnMouseEvent(Mouse(ui::kEventMousePressed, kRowY[0]));
  widget->OnMouseEvent(Mouse(ui::kEventMouseDragged, kRowY[1]));
  EXPECT_EQ(view->selected_line(), 1);
  widget->OnMouseEvent(Mouse(ui::kEventMouseReleased, kRowY[1]));
  EXPECT_EQ(controller_.accepted_lines(), (std::vector<int>{1}));
  EXPECT_TRUE(Hidden());
}

TEST_F(SuggestionPopupTest, GesturesSelectAcceptOrClear) {
  struct Case {
    const char* name;
    ui::EventType type;
    int y;
    bool handled;
    std::optional<int> selected_after;
    std::vector<int> accepted;
  };
  const Case cases[] = {
      {"tap down", ui::kEventGestureTapDown, kRowY[2], true, 2, {}},
      {"scroll begin", ui::kEventGestureScrollBegin, kRowY[0], true, 0, {}},
      {"scroll update off the view",
       ui::kEventGestureScrollUpdate,
       kBelowPopup,
       true,
       std::nullopt,
       {}},
      {"tap accepts", ui::kEventGestureTap, kRowY[2], true, 2, {2}},
      {"scroll end accepts", ui::kEventGestureScrollEnd, kRowY[0], true, 0, {0}},
      {"tap off the view", ui::kEventGestureTap, kBelowPopup, true, std::nullopt, {}},
      {"tap cancel", ui::kEventGestureTapCancel, kRowY[2], true, std::nullopt, {}},
      {"fling start", ui::kEventGestureFlingStart, kRowY[2], true, std::nullopt, {}},
      {"another gesture", static_cast<ui::EventType>(22), kRowY[2], false, 1, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ListSuggestionController controller({u"alpha", u"beta", u"gamma"}, {});
    SuggestionPopupView* view = ShowPopupFor(controller);
    view->SetSelection(1);
    ui::GestureEvent gesture(c.type, ui::PointF{10.0F, static_cast<float>(c.y)});
    view->GetWidget()->OnGestureEvent(&gesture);
    // Handled does not mean accepted: a tap off the view is handled and clears the selection, but
    // accepts nothing.
    EXPECT_EQ(gesture.handled(), c.handled);
    EXPECT_EQ(view->selected_line(), c.selected_after);
    EXPECT_EQ(controller.accepted_lines(), c.accepted);
    EXPECT_EQ(controller.view() == nullptr, !c.accepted.empty());
    HideAndSettle(controller);
  }
}

TEST_F(SuggestionPopupTest, FocusElsewhereAndParentMovesOrClosingHideThePopup) {
  SuggestionPopupView* view = ShowPopup();
  // Focus on the popup's own widget must not hide it, while focus on any other window does, even
  // on its parent.
  ui::FocusManager::Get().OnNativeFocusChanged(view->GetWidget()->GetNativeView());
  EXPECT_FALSE(Hidden());
  ui::FocusManager::Get().OnNativeFocusChanged(parent_.GetNativeView());
  EXPECT_TRUE(Hidden());
  // Lets the hidden view be deleted before the next popup is made.
  tasks::RunLoop().RunUntilIdle();

  ShowPopup();
  parent_.SetBounds(ui::Rect{51, 60, 400, 300});
  EXPECT_TRUE(Hidden());
  tasks::RunLoop().RunUntilIdle();

  ui::Widget other;
  other.Init(nullptr);
  other.Show();
  view = MakeView(&other);
  view->Show();
  // The x goes from 51 to 52, so this is a real move, of a widget that this popup does not
  // observe.
  parent_.SetBounds(ui::Rect{52, 60, 400, 300});  // not the popup's parent
  EXPECT_FALSE(Hidden());
  other.Close();
  EXPECT_TRUE(Hidden());
  // Runs the view's deletion while the parent it was made with, a local of this test, still
  // exists.
  tasks::RunLoop().RunUntilIdle();
}

TEST_F(SuggestionPopupTest, OnlyLinesOfTheListAreSelectedAndEachIsAnnouncedOnItsRow) {
  SuggestionPopupView* view = ShowPopup();
  // Drops the menu-start event from the show, so that only selection events are counted below.
  ax_events_.clear();
  view->SetSelection(1);
  EXPECT_EQ(view->selected_line(), 1);
  EXPECT_EQ(ax_events_, (std::vector<AXEventRecord>{{view->child_at(1), ui::kAXEventSelection}}));
  // Three lines allow 0 to 2, so these are one too low, one too high and the lowest int. The last
  // is written as a subtraction because 2147483648 does not fit an int, and the list needs one
  // element type.
  for (const int refused : {-1, 3, -2147483647 - 1}) {
    view->SetSelection(refused);
    EXPECT_EQ(view->selected_line(), 1) << refused;
  }
  view->SetSelection(1);
  view->ClearSelection();
  EXPECT_EQ(view->selected_line(), std::nullopt);
  // Selecting the line that is already selected and clearing the selection both announce nothing,
  // so the first event stays the only one.
  EXPECT_EQ(ax_events_.size(), 1U);

  // With the lines gone, LineAtY answers -1 and the old selection is past the end: a click
  // accepts nothing.
  view->SetSelection(2);
  controller_.SetLists({}, {});
  view->AcceptAt(ui::Point{10, kRowY[0]});
  EXPECT_TRUE(controller_.accepted_lines().empty());
  EXPECT_FALSE(PressKey(kReturn));
  EXPECT_FALSE(Hidden());
}

TEST_F(SuggestionPopupTest, ANewListRebuildsTheRowsAndAnEmptyOneHides) {
  SuggestionPopupView* view = ShowPopup();
  controller_.SetLists({u"one", u"two"}, {u"1"});
  // The controller's bounds are set before the view is told, because OnListChanged takes the
  // widget's new place from them.
  controller_.FitPopupTo(ui::Point{70, 100});
  view->OnListChanged();
  ASSERT_EQ(view->child_count(), 2U);
  EXPECT_EQ(static_cast<SuggestionRowView*>(view->child_at(1))->value(), u"two");
  EXPECT_EQ(view->GetWidget()->GetWindowBoundsInScreen(), controller_.popup_bounds());
  EXPECT_FALSE(Hidden());

  controller_.SetLists({}, {});
  view->OnListChanged();
  EXPECT_TRUE(Hidden());
}

}  // namespace
}  // namespace host
