// The form-suggestion popup's controller with its real view: geometry from measured text,
// placement in the window, the view's life across shows and hides, the parent view's changes,
// offscreen pages, and accepted lines going back to the frame over fresh ends.
#include "native/suggestion_popup.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "core/feature_list.h"
#include "platform/content/pages/render_widget_host_view.h"
#include "platform/tasks/loop/message_loop.h"
#include "platform/tasks/loop/run_loop.h"
#include "platform/ui/graphics/color.h"
#include "platform/ui/graphics/color_provider.h"
#include "platform/ui/graphics/text_layout.h"
#include "tests/support/suggestion_test_window.h"
#include "views/offscreen_render_view.h"
#include "views/suggestion_popup_view.h"

namespace host {
namespace {

using testing::TestOwnerWindow;
using testing::TestRenderer;

constexpr int32_t kMax = std::numeric_limits<int32_t>::max();

// The lines and the geometry alone: no view is shown without a parent view.
TEST(SuggestionPopupGeometryTest, SizesComeFromTheMeasuredText) {
  SuggestionPopup popup;
  popup.ShowAt(nullptr, nullptr, PageRendering::kOnScreen, nullptr, ui::RectF{5, 6, 40.5f, 20});
  EXPECT_FALSE(popup.IsShown());
  EXPECT_EQ(popup.element_bounds(), (ui::Rect{5, 6, 41, 20}));
  EXPECT_EQ(popup.DesiredWidth(), 41);
  EXPECT_EQ(popup.DesiredHeight(), 2);
  EXPECT_EQ(popup.LineAtY(10), -1);

  const std::u16string wide = u"a value wide enough to pass the field";
  popup.SetSuggestions({u"ab", wide, u"cd"}, {u"label"});  // fewer labels than values
  EXPECT_EQ(popup.labels(), (std::vector<std::u16string>{u"label", u"", u""}));
  EXPECT_EQ(popup.LabelAt(2), u"");
  const ui::FontList& value_font = popup.ValueFont(0);
  const ui::FontList& label_font = popup.LabelFont(0);
  EXPECT_EQ(value_font.weight(), 700);
  EXPECT_EQ(label_font.size(), ui::FontList().size() - 1);
  // A labelled line adds 33 to its strings' widths, an unlabelled one 10.
  const int labelled =
      ui::GetStringWidth(u"ab", value_font) + ui::GetStringWidth(u"label", label_font) + 33;
  const int unlabelled = ui::GetStringWidth(wide, value_font) + 10;
  EXPECT_EQ(popup.DesiredWidth(), std::max({41, labelled, unlabelled}));
  EXPECT_EQ(popup.DesiredHeight(), 2 + 3 * 24);

  // The lists given may be the popup's own.
  popup.SetSuggestions(popup.values(), popup.labels());
  EXPECT_EQ(popup.LineCount(), 3);
  EXPECT_EQ(popup.ValueAt(1), wide);
}

TEST(SuggestionPopupGeometryTest, LinesAndRows) {
  SuggestionPopup popup;
  popup.SetSuggestions({u"a", u"b", u"c"}, {u"", u"", u""});
  const struct {
    int y;
    int line;
  } kLines[] = {{kMax, 2}, {-5, 0}, {0, 0},  {25, 0}, {26, 1},
                {49, 1},   {50, 2}, {73, 2}, {74, 2}, {std::numeric_limits<int32_t>::min(), 0}};
  for (const auto& [y, line] : kLines) EXPECT_EQ(popup.LineAtY(y), line) << y;
  EXPECT_EQ(popup.RowBounds(0), (ui::Rect{1, 1, 0, 24}));  // a popup 0 wide: rows 0 wide
  for (int line = 0; line < 3; ++line) EXPECT_EQ(popup.RowBackgroundColorId(line), 13);
}

class TestRenderWidgetHostView final : public content::RenderWidgetHostView {
 public:
  [[nodiscard]] bool IsOffscreen() const override { return false; }
};

class SuggestionPopupTest : public ::testing::Test {
 protected:
  ~SuggestionPopupTest() override {
    popup_.reset();
    tasks::RunLoop().RunUntilIdle();
  }

  // Values "alpha" (labelled "first") and "beta" under a field at `field` of the window.
  void ShowTwoLines(const ui::RectF& field, ui::View* parent = nullptr) {
    popup_->ShowAt(&renderer_.frame(), nullptr, PageRendering::kOnScreen,
                   parent ? parent : &window_.contents(), field);
    popup_->SetSuggestions({u"alpha", u"beta"}, {u"first", u""});
  }

  [[nodiscard]] ui::Widget* PopupWidget() const {
    return popup_->view() != nullptr ? popup_->view()->GetWidget() : nullptr;
  }

  tasks::MessageLoop loop_;
  TestOwnerWindow window_{ui::Rect{100, 50, 800, 600}};
  TestRenderer renderer_{1, 1};
  std::unique_ptr<SuggestionPopup> popup_ = std::make_unique<SuggestionPopup>();
};

// Below the field when there is room, above it when not; the widget follows the popup bounds.
TEST_F(SuggestionPopupTest, PlacesThePopupUnderOrOverTheField) {
  ShowTwoLines(ui::RectF{10, 20, 200, 30});
  ASSERT_TRUE(popup_->IsShown());
  EXPECT_EQ(popup_->popup_bounds(), (ui::Rect{110, 100, 200, 50}));
  EXPECT_EQ(popup_->BoundsInParentView(), (ui::Rect{10, 50, 200, 50}));
  EXPECT_EQ(popup_->RowBounds(1), (ui::Rect{1, 25, 198, 24}));
  ASSERT_NE(PopupWidget(), nullptr);
  EXPECT_TRUE(PopupWidget()->IsVisible());
  EXPECT_EQ(PopupWidget()->GetWindowBoundsInScreen(), popup_->popup_bounds());
  EXPECT_EQ(PopupWidget()->parent(), window_.widget().GetNativeView());
  EXPECT_TRUE(window_.contents().HasObserver(popup_.get()));

  ShowTwoLines(ui::RectF{10, 560, 200, 30});
  EXPECT_EQ(popup_->popup_bounds(), (ui::Rect{110, 560, 200, 50}));
  EXPECT_EQ(PopupWidget()->GetWindowBoundsInScreen(), popup_->popup_bounds());

  popup_->view()->SetSelection(1);
  EXPECT_EQ(popup_->RowBackgroundColorId(0), 13);
  EXPECT_EQ(popup_->RowBackgroundColorId(1), 14);
}

TEST_F(SuggestionPopupTest, TheFeatureCentresThePopupOnTheField) {
  FeatureList::Instance().Initialize(kCenteredSuggestionPopupFeature, "");
  popup_->ShowAt(&renderer_.frame(), nullptr, PageRendering::kOnScreen, &window_.contents(),
                 ui::RectF{300, 20, 60, 30});
  popup_->SetSuggestions({u"a value much wider than its field"}, {u"label"});
  FeatureList::Instance().Clear();
  const ui::Rect& bounds = popup_->popup_bounds();
  EXPECT_GT(bounds.width, 60);
  EXPECT_NEAR(bounds.x + bounds.width / 2.0, 100 + 300 + 30, 1);

  popup_->SetSuggestions(popup_->values(), popup_->labels());  // the feature is off again
  EXPECT_EQ(popup_->popup_bounds().x, 400);
}

// The renderer's floats and the anchor stay within the 32-bit range.
TEST_F(SuggestionPopupTest, FieldsOutsideTheRangeAreClamped) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float inf = std::numeric_limits<float>::infinity();
  popup_->ShowAt(&renderer_.frame(), nullptr, PageRendering::kOnScreen, &window_.contents(),
                 ui::RectF{10, 2147483000.0f, 50, 1e9f});
  EXPECT_EQ(popup_->popup_bounds().y, kMax);
  EXPECT_EQ(popup_->popup_bounds().height, 0);

  for (const ui::RectF& field : {ui::RectF{nan, nan, nan, nan}, ui::RectF{-inf, -inf, inf, inf},
                                 ui::RectF{1e30f, -1e30f, 1e30f, 1e30f}}) {
    ShowTwoLines(field);
    const ui::Rect& bounds = popup_->popup_bounds();
    EXPECT_GE(bounds.width, 0);
    EXPECT_GE(bounds.height, 0);
    EXPECT_LE(int64_t{bounds.x} + bounds.width, int64_t{kMax});
    EXPECT_LE(int64_t{bounds.y} + bounds.height, int64_t{kMax});
    tasks::RunLoop().RunUntilIdle();  // paints
  }
}

// A new show releases the earlier view and its parent view first.
TEST_F(SuggestionPopupTest, ShowingAgainReleasesTheEarlierPopup) {
  TestOwnerWindow other(ui::Rect{0, 0, 300, 300});
  ShowTwoLines(ui::RectF{10, 20, 200, 30});
  ui::Widget* first = PopupWidget();
  ShowTwoLines(ui::RectF{10, 20, 100, 30}, &other.contents());
  EXPECT_TRUE(first->IsClosed());
  EXPECT_NE(PopupWidget(), first);
  EXPECT_FALSE(window_.contents().HasObserver(popup_.get()));
  EXPECT_TRUE(other.contents().HasObserver(popup_.get()));
  EXPECT_EQ(popup_->popup_bounds(), (ui::Rect{10, 50, 100, 50}));
  popup_->TeardownNativeView();
  EXPECT_FALSE(popup_->IsShown());
  EXPECT_EQ(popup_->parent_view(), nullptr);
  EXPECT_FALSE(other.contents().HasObserver(popup_.get()));
  popup_->TeardownNativeView();     // hiding a hidden popup does nothing
  tasks::RunLoop().RunUntilIdle();  // the closed widgets go while their parent windows exist
}

TEST_F(SuggestionPopupTest, FollowsItsParentViewAndHidesWhenItGoes) {
  ui::View* field_host = window_.contents().AddChildView(std::make_unique<ui::View>());
  field_host->SetBoundsRect(ui::Rect{0, 0, 400, 400});
  ShowTwoLines(ui::RectF{10, 20, 200, 30}, field_host);
  EXPECT_EQ(popup_->popup_bounds().y, 100);
  field_host->SetBoundsRect(ui::Rect{0, 100, 400, 400});
  EXPECT_EQ(popup_->popup_bounds().y, 200);
  EXPECT_EQ(PopupWidget()->GetWindowBoundsInScreen(), popup_->popup_bounds());

  window_.contents().RemoveAllChildViews();
  EXPECT_FALSE(popup_->IsShown());
  EXPECT_EQ(popup_->parent_view(), nullptr);
}

TEST_F(SuggestionPopupTest, AnEmptyListHidesThePopup) {
  ShowTwoLines(ui::RectF{10, 20, 200, 30});
  popup_->SetSuggestions({}, {});
  EXPECT_FALSE(popup_->IsShown());
  EXPECT_FALSE(window_.contents().HasObserver(popup_.get()));
}

// Over a hidden window no widget is made; hiding, or destroying the popup, deletes the view
// (the leak checker of the sanitizer build sees it otherwise).
TEST_F(SuggestionPopupTest, AViewThatGotNoWidgetGoesWithTheHide) {
  window_.widget().Hide();
  ShowTwoLines(ui::RectF{10, 20, 200, 30});
  ASSERT_TRUE(popup_->IsShown());
  EXPECT_EQ(PopupWidget(), nullptr);
  popup_->TeardownNativeView();
  EXPECT_FALSE(popup_->IsShown());
  ShowTwoLines(ui::RectF{10, 20, 200, 30});
  popup_.reset();
}

TEST_F(SuggestionPopupTest, OffscreenPagesGetAProxyOnTheRightRenderView) {
  OffscreenRenderView own_view(ui::Size{800, 600}, ui::Color{0xFFFFFFFF});
  OffscreenRenderView embedder_view(ui::Size{800, 600}, ui::Color{0xFFFFFFFF});
  TestRenderer embedder(1, 2);
  renderer_.frame().set_view(&own_view);
  embedder.frame().set_view(&embedder_view);

  popup_->ShowAt(&renderer_.frame(), nullptr, PageRendering::kOffscreen, &window_.contents(),
                 ui::RectF{10, 20, 200, 30});
  popup_->SetSuggestions({u"alpha"}, {u""});
  OffscreenViewProxy* proxy = popup_->view()->view_proxy();
  ASSERT_NE(proxy, nullptr);
  EXPECT_TRUE(own_view.HasViewProxy(proxy));
  tasks::RunLoop().RunUntilIdle();
  EXPECT_GT(own_view.frame_count(), 0);
  EXPECT_EQ(proxy->bounds(), (ui::Rect{10, 50, 200, 26}));
  EXPECT_EQ(own_view.frame().GetPixel(11, 51),
            ui::ColorProvider::GetDefault().GetColor(ui::kColorPopupBackground));

  popup_->ShowAt(&renderer_.frame(), &embedder.frame(), PageRendering::kOffscreen,
                 &window_.contents(), ui::RectF{10, 20, 200, 30});
  EXPECT_TRUE(embedder_view.HasViewProxy(popup_->view()->view_proxy()));
  EXPECT_FALSE(own_view.HasViewProxy(popup_->view()->view_proxy()));

  // A view that is not an offscreen page's gets no proxy.
  TestRenderWidgetHostView plain_view;
  renderer_.frame().set_view(&plain_view);
  popup_->ShowAt(&renderer_.frame(), nullptr, PageRendering::kOffscreen, &window_.contents(),
                 ui::RectF{10, 20, 200, 30});
  EXPECT_EQ(popup_->view()->view_proxy(), nullptr);
  popup_->TeardownNativeView();
  tasks::RunLoop().RunUntilIdle();
  renderer_.frame().set_view(nullptr);
}

// Each accepted line goes over an end of its own, closed after its one call; lines outside
// the list send nothing.
TEST_F(SuggestionPopupTest, AcceptedLinesGoBackToTheFrame) {
  ShowTwoLines(ui::RectF{10, 20, 200, 30});
  popup_->AcceptLine(1);
  popup_->AcceptLine(0);
  for (int gone : {-1, 2, kMax}) popup_->AcceptLine(gone);
  tasks::RunLoop().RunUntilIdle();
  EXPECT_EQ(renderer_.accepted(), (std::vector<std::u16string>{u"beta", u"alpha"}));
  EXPECT_EQ(renderer_.agent_ends(), 2u);
  EXPECT_EQ(renderer_.closed_agent_ends(), 2);

  SuggestionPopup frameless;
  frameless.SetSuggestions({u"a"}, {u""});
  frameless.AcceptLine(0);
  tasks::RunLoop().RunUntilIdle();
  EXPECT_EQ(renderer_.agent_ends(), 2u);
}

}  // namespace
}  // namespace host
