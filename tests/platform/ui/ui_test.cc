// The toolkit layer: the rectangle rule, the native theme's observers, a widget's native part
// and its close, and accessibility nodes found by handle only while they live.
#include <gtest/gtest.h>

#include <limits>
#include <vector>

#include "platform/ui/geometry/bounded_rect.h"
#include "platform/ui/graphics/native_theme.h"
#include "platform/ui/views/accessibility_node.h"
#include "platform/ui/views/platform_window.h"
#include "platform/ui/views/widget.h"

namespace ui {
namespace {

constexpr int32_t kMax = std::numeric_limits<int32_t>::max();

TEST(BoundedRectTest, OriginPlusLengthStaysWithin32Bits) {
  // A length is cut so that origin plus length stays at or below kMax: from 0x7FFFFFF0 only 15 of
  // the 100 fit. An origin already at kMax leaves 0, a negative origin leaves room for the full
  // kMax, and negative lengths become 0.
  const struct {
    Point origin;
    Size size;
    Rect expected;
  } cases[] = {
      {{0x7FFFFFF0, 0}, {100, 5}, {0x7FFFFFF0, 0, 15, 5}},
      {{1, kMax}, {kMax, kMax}, {1, kMax, kMax - 1, 0}},
      {{-10, -kMax}, {kMax, kMax}, {-10, -kMax, kMax, kMax}},
      {{0, 0}, {-1, -kMax}, {0, 0, 0, 0}},
      {{5, 5}, {10, 10}, {5, 5, 10, 10}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(BoundedRect(c.origin, c.size), c.expected) << c.origin.x << "," << c.origin.y;
  }
}

class ThemeLog : public NativeThemeObserver {
 public:
  void OnNativeThemeUpdated(NativeTheme* theme) override {
    ++updates;
    EXPECT_EQ(theme, NativeTheme::GetInstance());
    if (leave_when_told) theme->RemoveObserver(this);
  }
  int updates = 0;
  bool leave_when_told = false;
};

// One theme for the process; observers that leave, also while being told, hear no more.
TEST(NativeThemeTest, ObserversHearEachUpdateUntilTheyLeave) {
  NativeTheme* const theme = NativeTheme::GetInstance();
  ThemeLog staying;
  ThemeLog leaving;
  leaving.leave_when_told = true;
  ThemeLog removed;
  theme->AddObserver(&staying);
  theme->AddObserver(&leaving);
  theme->AddObserver(&removed);
  theme->AddObserver(&staying);
  theme->RemoveObserver(&removed);
  theme->NotifyOnNativeThemeUpdated();
  theme->NotifyOnNativeThemeUpdated();
  EXPECT_EQ(staying.updates, 2);
  EXPECT_EQ(leaving.updates, 1);
  EXPECT_EQ(removed.updates, 0);
  EXPECT_FALSE(theme->HasObserver(&leaving));
  theme->RemoveObserver(&staying);
  EXPECT_FALSE(theme->HasObserver(&staying));
}

class CountingDelegate : public WidgetDelegate {
 public:
  explicit CountingDelegate(Widget* widget) : widget_(widget) {}
  Widget* GetWidget() override { return widget_; }
  // A count and not a flag, so that a second notification would show.
  void WidgetClosed() override { ++closed; }
  int closed = 0;

 private:
  Widget* widget_;
};

TEST(WidgetTest, NativePartFromInitUntilCloseOnce) {
  Widget widget;
  CountingDelegate delegate(&widget);
  EXPECT_FALSE(widget.HasNativeWidget());
  EXPECT_EQ(widget.GetNativeWindow(), nullptr);
  // Before Init there is no delegate to tell, and this early Close does not use up the widget: the
  // Init below still gives it a native window.
  widget.Close();
  EXPECT_EQ(delegate.closed, 0);
  widget.Init(&delegate);
  ASSERT_NE(widget.GetNativeWindow(), nullptr);
  widget.Close();
  widget.Close();
  EXPECT_EQ(delegate.closed, 1);
  widget.Init(&delegate);
  EXPECT_FALSE(widget.HasNativeWidget()) << "a closed widget is not reopened";
}

class Leaf : public AccessibilityNodeDelegate {
 public:
  Leaf() : node(this) {}
  const AccessibilityNodeData& GetData() const override { return data; }
  int GetChildCount() const override { return 0; }
  NativeAccessible ChildAtIndex(int) const override { return nullptr; }
  AccessibilityNodeData data;
  // Declared last, so it is built after the data and destroyed before it; the handle stops naming
  // a node while the data still exists.
  AccessibilityNode node;
};

TEST(AccessibilityNodeTest, HandlesNameOnlyLiveNodes) {
  PlatformWindow window;
  EXPECT_EQ(AccessibilityNode::FromNativeWindow(&window), nullptr);
  EXPECT_EQ(AccessibilityNode::FromNativeWindow(nullptr), nullptr);
  NativeAccessible handle = nullptr;
  {
    Leaf leaf;
    leaf.data = {7, "button", "OK", {{"focusable", "true"}}};
    EXPECT_EQ(leaf.data.ToString(), "id=7,role=button,name=OK,focusable=true");
    // Kept outside the block on purpose, to be looked up again once the leaf is gone.
    handle = leaf.node.GetNativeAccessible();
    window.set_accessibility_root(handle);
    EXPECT_EQ(AccessibilityNode::FromNativeWindow(&window), &leaf.node);
    EXPECT_EQ(AccessibilityNode::FromNativeAccessible(handle)->delegate(), &leaf);
  }
  // The handle now points at a destroyed node, so the lookup must reject it without reading what
  // it points at. The window still has the same handle as its root and must answer null too.
  EXPECT_EQ(AccessibilityNode::FromNativeAccessible(handle), nullptr);
  EXPECT_EQ(AccessibilityNode::FromNativeWindow(&window), nullptr);
  // The address of a live object that was never a node.
  const int unrelated = 0;
  EXPECT_EQ(AccessibilityNode::FromNativeAccessible(&unrelated), nullptr);
}

}  // namespace
}  // namespace ui
