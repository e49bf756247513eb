#include "platform/ui/views/view.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "platform/ui/accessibility/ax_event_notifier.h"
#include "platform/ui/graphics/bitmap.h"
#include "platform/ui/graphics/cairo_canvas.h"
#include "platform/ui/graphics/color_id.h"
#include "platform/ui/graphics/recording_canvas.h"

namespace ui {
namespace {

// Keeps repaint requests in order and unmerged, so tests can compare the exact sequence. The
// origin and colours are open for a test to set.
class FakeHost final : public ViewTreeHost {
 public:
  Point GetScreenOrigin() const override { return origin; }
  void ScheduleRepaint(const Rect& rect) override { repaints.push_back(rect); }
  const ColorProvider& GetColorProvider() const override { return colors; }

  Point origin;
  std::vector<Rect> repaints;
  ColorProvider colors;
};

// A view that fills itself with one colour, then paints its border.
class FilledView : public View {
 public:
  explicit FilledView(Color color) : color_(color) {}

 protected:
  void OnPaint(Canvas& canvas) override {
    canvas.FillRect(GetLocalBounds(), color_);
    OnPaintBorder(canvas);
  }

 private:
  const Color color_;
};

// Records what it observes; the log names views by the order of their bounds' x.
class LoggingObserver final : public ViewObserver {
 public:
  void OnViewBoundsChanged(View& observed) override {
    log.push_back("bounds " + std::to_string(observed.x()));
  }
  void OnViewIsDeleting(View& observed) override {
    log.push_back("deleting " + std::to_string(observed.x()) +
                  (observed.parent() == nullptr ? " detached" : " attached"));
    // Unregisters from inside the callback, so the view has to cope with its observer list
    // changing while it is being notified.
    observed.RemoveObserver(this);
  }

  std::vector<std::string> log;
};

// The bounds are set before anyone can observe the view, so this first change appears in no log.
std::unique_ptr<View> ViewAt(const Rect& bounds) {
  auto view = std::make_unique<View>();
  view->SetBoundsRect(bounds);
  return view;
}

TEST(ViewTest, ChildrenGoDetachedAndTellTheirObservers) {
  // Declared before the tree, so it is still alive when the views are destroyed.
  LoggingObserver observer;
  auto root = ViewAt(Rect{0, 0, 100, 100});
  View* first = root->AddChildView(ViewAt(Rect{1, 0, 10, 10}));
  View* second = root->AddChildView(ViewAt(Rect{2, 0, 10, 10}));
  View* grandchild = second->AddChildView(ViewAt(Rect{3, 0, 5, 5}));
  // The root is not observed, so the log holds entries only for the three views below it.
  for (View* view : {first, second, grandchild}) view->AddObserver(&observer);
  ASSERT_EQ(root->child_count(), 2u);
  EXPECT_EQ(root->child_at(0), first);
  EXPECT_EQ(root->child_at(1), second);
  EXPECT_EQ(grandchild->parent(), second);

  // Destroys the whole subtree; the plain pointers to the children must not be used after this.
  root->RemoveAllChildViews();
  EXPECT_EQ(root->child_count(), 0u);
  // A child hears of its deletion before its own children, each already out of the tree.
  EXPECT_EQ(observer.log, (std::vector<std::string>{"deleting 1 detached", "deleting 2 detached",
                                                    "deleting 3 detached"}));
}

TEST(ViewTest, BoundsChangesFollowTheRuleAndReachObservers) {
  LoggingObserver observer;
  View view;
  view.AddObserver(&observer);
  view.SetBoundsRect(Rect{5, 0, 10, 10});
  view.SetBoundsRect(Rect{5, 0, 10, 10});  // unchanged: no notification
  // A negative width becomes 0 while the height of 3 is kept.
  view.SetBoundsRect(Rect{7, 0, -4, 3});
  EXPECT_EQ(view.bounds(), (Rect{7, 0, 0, 3}));
  EXPECT_EQ(observer.log, (std::vector<std::string>{"bounds 5", "bounds 7"}));
  // From x = 2147483646 only one more unit fits below the 32-bit limit, so the width of 10 is cut
  // to 1.
  view.SetBoundsRect(Rect{std::numeric_limits<int32_t>::max() - 1, 0, 10, 10});
  EXPECT_EQ(view.width(), 1);
  EXPECT_TRUE(view.HasObserver(&observer));
  view.RemoveObserver(&observer);
}

// An observer that removes another during a walk keeps it from being called.
TEST(ViewTest, ObserverRemovedDuringAWalkIsNotCalled) {
  struct Remover final : ViewObserver {
    ViewObserver* other = nullptr;
    void OnViewBoundsChanged(View& observed) override { observed.RemoveObserver(other); }
  };
  LoggingObserver removed;
  Remover remover;
  remover.other = &removed;
  View view;
  // Registered first, so that it runs before the observer it removes; the other way round, the log
  // would already have an entry.
  view.AddObserver(&remover);
  view.AddObserver(&removed);
  view.SetBoundsRect(Rect{1, 1, 1, 1});
  EXPECT_TRUE(removed.log.empty());
  EXPECT_FALSE(view.HasObserver(&removed));
  view.RemoveObserver(&remover);
}

TEST(ViewTest, ConvertsCoordinatesThroughTheTreeAndTheHost) {
  FakeHost host;
  host.origin = Point{100, 200};
  auto root = ViewAt(Rect{10, 20, 500, 500});
  root->SetHost(&host);
  View* child = root->AddChildView(ViewAt(Rect{5, 6, 100, 100}));
  View* leaf = child->AddChildView(ViewAt(Rect{1, 2, 30, 40}));

  Point point{3, 4};
  // Adds up each origin on the way: x is 3 + 1 + 5 + 10 + 100 = 119, y is 4 + 2 + 6 + 20 + 200 =
  // 232.
  View::ConvertPointToScreen(*leaf, &point);
  EXPECT_EQ(point, (Point{119, 232}));
  View::ConvertPointFromScreen(*leaf, &point);
  EXPECT_EQ(point, (Point{3, 4}));
  EXPECT_EQ(leaf->GetBoundsInScreen(), (Rect{116, 228, 30, 40}));
  EXPECT_EQ(leaf->GetHost(), &host);

  // No host: the tree stands at the screen's origin. Far coordinates saturate.
  root->SetHost(nullptr);
  EXPECT_EQ(leaf->GetBoundsInScreen(), (Rect{16, 28, 30, 40}));
  // Going out, x passes the limit and stays at it, while y rises by 28. Coming back, y returns
  // exactly to the minimum, but x does not regain its old value: a conversion that saturated
  // cannot be undone.
  Point far{std::numeric_limits<int32_t>::max() - 1, std::numeric_limits<int32_t>::min()};
  View::ConvertPointToScreen(*leaf, &far);
  EXPECT_EQ(far.x, std::numeric_limits<int32_t>::max());
  View::ConvertPointFromScreen(*leaf, &far);
  EXPECT_EQ(far.y, std::numeric_limits<int32_t>::min());
}

TEST(ViewTest, EventsGoToTheTopmostVisibleViewUnderThePoint) {
  auto root = ViewAt(Rect{0, 0, 100, 100});
  View* below = root->AddChildView(ViewAt(Rect{10, 10, 50, 50}));
  View* above = root->AddChildView(ViewAt(Rect{30, 30, 50, 50}));
  View* inner = below->AddChildView(ViewAt(Rect{0, 0, 10, 10}));
  // Added last and covering everything, so it would win each lookup if visibility were ignored.
  View* hidden = root->AddChildView(ViewAt(Rect{0, 0, 100, 100}));
  hidden->SetVisible(false);

  struct Case {
    Point point;
    View* expected;
  };
  // Point (15, 15) is (5, 5) in below and so falls in inner; (20, 20) is (10, 10) there, just past
  // inner's edge. At (40, 40) both siblings match and the later one wins. Its last pixel is 30 +
  // 50 - 1 = 79, so (80, 80) falls back to the root.
  for (const Case& c :
       {Case{{15, 15}, inner}, Case{{20, 20}, below}, Case{{40, 40}, above}, Case{{79, 79}, above},
        Case{{80, 80}, root.get()}, Case{{95, 5}, root.get()}}) {
    EXPECT_EQ(root->GetEventHandlerForPoint(c.point), c.expected) << c.point.x << "," << c.point.y;
  }
  // Takes the view's own coordinates, with the far edge excluded: a width of 50 reaches from 0 to
  // 49.
  EXPECT_TRUE(above->HitTestPoint(Point{0, 0}));
  EXPECT_FALSE(above->HitTestPoint(Point{50, 0}));
  EXPECT_FALSE(above->HitTestPoint(Point{0, -1}));
}

TEST(ViewTest, RepaintsReachTheHostClippedAndMoved) {
  FakeHost host;
  auto root = ViewAt(Rect{10, 10, 100, 100});
  root->SetHost(&host);
  View* child = root->AddChildView(ViewAt(Rect{20, 30, 40, 40}));
  // Drops what the setup itself may have requested.
  host.repaints.clear();

  // The cut leaves {0, 30, 40, 10} in the child; adding the child's (20, 30) and the root's (10,
  // 10) gives {30, 70, 40, 10}.
  child->SchedulePaintInRect(Rect{-5, 30, 100, 100});  // cut to the child's bounds
  child->SchedulePaint();
  child->SetVisible(false);  // the place it left
  child->SchedulePaint();    // hidden: nothing
  child->SetVisible(true);
  // Five calls give four requests: the partial one, then the whole child for the paint, for hiding
  // and for showing.
  EXPECT_EQ(
      host.repaints,
      (std::vector<Rect>{{30, 70, 40, 10}, {30, 40, 40, 40}, {30, 40, 40, 40}, {30, 40, 40, 40}}));

  host.repaints.clear();
  child->SetBoundsRect(Rect{0, 0, 10, 10});  // old place and new
  EXPECT_EQ(host.repaints, (std::vector<Rect>{{30, 40, 40, 40}, {10, 10, 10, 10}}));

  root->SetHost(nullptr);
  child->SchedulePaint();  // no host: dropped
}

TEST(ViewTest, PaintsItselfThenEachVisibleChildMovedAndClipped) {
  constexpr Color kRoot = ColorFromRgb(1, 1, 1), kFirst = ColorFromRgb(2, 2, 2),
                  kHidden = ColorFromRgb(3, 3, 3), kBorder = ColorFromRgb(4, 4, 4);
  FilledView root(kRoot);
  root.SetBoundsRect(Rect{50, 50, 30, 20});
  root.SetBorder(CreateSolidBorder(1, kBorder));
  auto first = std::make_unique<FilledView>(kFirst);
  first->SetBoundsRect(Rect{2, 3, 10, 5});
  root.AddChildView(std::move(first));
  auto hidden = std::make_unique<FilledView>(kHidden);
  hidden->SetBoundsRect(Rect{0, 0, 5, 5});
  // A hidden child leaves no commands at all, not even a save and restore pair.
  hidden->SetVisible(false);
  root.AddChildView(std::move(hidden));
  root.AddChildView(ViewAt(Rect{4, 4, 0, 0}));  // empty: paints nothing but is bracketed

  RecordingCanvas canvas;
  // Painting starts in the root's own coordinates, so its position of (50, 50) appears in no
  // command.
  root.Paint(canvas);
  // The root's border comes before the children, so they are drawn over it. The side strips are 20
  // - 2 = 18 high because the top and bottom strips already cover the corners. Each child is moved
  // before it is clipped, so its clip starts at (0, 0), and the restore keeps both from affecting
  // the next sibling.
  const std::vector<CanvasCommand> expected = {
      FillRectCommand{{0, 0, 30, 20}, kRoot},
      FillRectCommand{{0, 0, 30, 1}, kBorder},
      FillRectCommand{{0, 19, 30, 1}, kBorder},
      FillRectCommand{{0, 1, 1, 18}, kBorder},
      FillRectCommand{{29, 1, 1, 18}, kBorder},
      SaveCommand{},
      TranslateCommand{2, 3},
      ClipRectCommand{{0, 0, 10, 5}},
      FillRectCommand{{0, 0, 10, 5}, kFirst},
      RestoreCommand{},
      SaveCommand{},
      TranslateCommand{4, 4},
      ClipRectCommand{{0, 0, 0, 0}},
      RestoreCommand{},
  };
  EXPECT_EQ(canvas.commands(), expected);
  EXPECT_EQ(root.GetContentsBounds(), (Rect{1, 1, 28, 18}));
}

// A translucent border as thick as the view is painted once per pixel.
TEST(BorderTest, SolidBorderCoversEachEdgePixelOnce) {
  struct Case {
    int width, height, thickness;
  };
  // Beyond the plain case: at 6x4 with thickness 2 the top and bottom strips meet, at 3x3 the
  // thickness exceeds the view, and at 1x7 the left and right edges are the same column.
  for (const Case& c : {Case{6, 4, 1}, Case{6, 4, 2}, Case{3, 3, 5}, Case{1, 7, 1}}) {
    SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height) + " " +
                 std::to_string(c.thickness));
    Bitmap bitmap(c.width, c.height, Bitmap::Alpha::kTransparent);
    {
      // The inner block ends the canvas before the pixels are read.
      CairoCanvas canvas(bitmap);
      CreateSolidBorder(c.thickness, ColorFromArgb(0x80, 0, 0, 0xFF))
          ->Paint(Rect{0, 0, c.width, c.height}, canvas);
    }
    for (int y = 0; y < c.height; ++y) {
      for (int x = 0; x < c.width; ++x) {
        const bool edge = x < c.thickness || y < c.thickness || x >= c.width - c.thickness ||
                          y >= c.height - c.thickness;
        // Painting half-transparent colour twice would raise the alpha from 0x80 to about 0xC0, so
        // overlapping strips show up here.
        EXPECT_EQ(ColorAlpha(bitmap.GetPixel(x, y)), edge ? 0x80 : 0) << x << "," << y;
      }
    }
  }
  // A negative thickness counts as none.
  EXPECT_EQ(CreateSolidBorder(-3, 0)->GetInsets(), Insets{});
}

TEST(ViewTest, AccessibilityEventsReachTheNotifiersObservers) {
  struct Recorder final : AXEventObserver {
    void OnViewEvent(View& view, int event, AXNativeEvent native) override {
      events.push_back({&view, event, native});
    }
    struct Event {
      View* view;
      int event;
      AXNativeEvent native;
    };
    std::vector<Event> events;
  } recorder;
  View view;
  view.NotifyAccessibilityEvent(kAXEventMenuPopupStart,
                                AXNativeEvent::kSend);  // nobody listens yet
  AXEventNotifier::Get().AddObserver(&recorder);
  view.NotifyAccessibilityEvent(kAXEventSelection, AXNativeEvent::kSend);
  view.NotifyAccessibilityEvent(kAXEventMenuPopupEnd, AXNativeEvent::kSkip);
  AXEventNotifier::Get().RemoveObserver(&recorder);
  view.NotifyAccessibilityEvent(kAXEventSelection, AXNativeEvent::kSend);
  ASSERT_EQ(recorder.events.size(), 2u);
  EXPECT_EQ(recorder.events[0].view, &view);
  EXPECT_EQ(recorder.events[0].event, kAXEventSelection);
  EXPECT_EQ(recorder.events[0].native, AXNativeEvent::kSend);
  EXPECT_EQ(recorder.events[1].event, kAXEventMenuPopupEnd);
  EXPECT_EQ(recorder.events[1].native, AXNativeEvent::kSkip);
}

TEST(ColorProviderTest, ViewsTakeTheirHostsColoursElseTheDefaults) {
  const ColorProvider& defaults = ColorProvider::GetDefault();
  for (int id : {kColorPopupBorder, kColorPopupBackground, kColorPopupSelectedBackground,
                 kColorPopupText, kColorPopupSecondaryText}) {
    EXPECT_NE(defaults.GetColor(id), ColorProvider::kPlaceholderColor) << id;
    EXPECT_EQ(ColorAlpha(defaults.GetColor(id)), 0xFF) << id;
  }
  EXPECT_NE(defaults.GetColor(kColorPopupBackground),
            defaults.GetColor(kColorPopupSelectedBackground));
  // An id without a colour gives the placeholder, which is why the loop above can use it to detect
  // a missing default.
  EXPECT_EQ(defaults.GetColor(9999), ColorProvider::kPlaceholderColor);

  FakeHost host;
  host.colors.SetColor(kColorPopupBackground, ColorFromRgb(0, 0x80, 0));
  auto root = ViewAt(Rect{0, 0, 10, 10});
  View* child = root->AddChildView(ViewAt(Rect{0, 0, 5, 5}));
  // Compares addresses: without a host the child returns the shared default object itself.
  EXPECT_EQ(&child->GetColorProvider(), &defaults);
  // Only the root is given the host, yet the child must find its colours, so the lookup goes up
  // the tree.
  root->SetHost(&host);
  EXPECT_EQ(child->GetColorProvider().GetColor(kColorPopupBackground), ColorFromRgb(0, 0x80, 0));
}

}  // namespace
}  // namespace ui
