// The whole path of a form suggestion, from the frame's channel to the window and back: the
// frame binds the driver interface, shows values with labels under a field, the user selects
// and accepts a line with keys, the mouse or touch, the frame receives the value over its own
// end, and the popup hides; it hides as well when the focus moves away and when the window
// moves. Then what a frame may send that is wrong or too much.
#include <gtest/gtest.h>
#include <v8.h>

#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "common/objects/page_object.h"
#include "native/frame_interface_binder.h"
#include "native/suggestion_driver_registry.h"
#include "platform/content/input/native_keyboard_event.h"
#include "platform/content/interfaces/frame_interface_router.h"
#include "platform/content/pages/page.h"
#include "platform/tasks/loop/run_loop.h"
#include "platform/ui/events/event_type.h"
#include "platform/ui/events/gesture_event.h"
#include "platform/ui/events/mouse_event.h"
#include "platform/ui/views/focus_manager.h"
#include "tests/support/script_environment_process.h"
#include "tests/support/suggestion_test_window.h"
#include "views/offscreen_render_view.h"
#include "views/suggestion_popup_view.h"

namespace host {
namespace {

using testing::ScriptEnvironmentProcess;
using testing::TestOwnerWindow;
using testing::TestRenderer;
using Remote = content::AssociatedRemote<SuggestionDriverInterface>;

enum Key : int32_t { kReturn = 0x0D, kEscape = 0x1B, kEnd = 0x23, kUp = 0x26, kDown = 0x28 };

// A page shown in a window at (100, 50), with its page object and its frame.
class SuggestionPathTest : public ::testing::Test {
 protected:
  SuggestionPathTest() : isolate_(ScriptEnvironmentProcess::Get().isolate()) {
    InstallFrameInterfaceBinder();
    InstallSuggestionHooks();
    page_object_ = MakePageObject(&page_, &page_object_wrapper_);
    page_object_->SetOwnerWindow(window_.GetWeakPointer());
    AttachMainFrame(&page_, renderer_.get());
    remote_ = renderer_->RequestDriver();
    tasks::RunLoop().RunUntilIdle();
  }
  ~SuggestionPathTest() override {
    remote_.reset();
    renderer_.reset();
    tasks::RunLoop().RunUntilIdle();
    content::FrameInterfaceRouter::SetHandler(nullptr);
    PageObject::SetSuggestionHooks({});
    // The page goes before a collection would take its object, and the next test's page may
    // stand at the same address.
    delete page_object_;
  }

  PageObject* MakePageObject(content::Page* page, v8::Global<v8::Object>* keep) {
    const v8::HandleScope scope(isolate_);
    keep->Reset(isolate_, PageObject::GetOrCreateWrapper(isolate_, page));
    return PageObject::FromHostObject(page);
  }
  static void AttachMainFrame(content::Page* page, TestRenderer* renderer) {
    renderer->frame().set_page(page);
    page->set_main_frame(&renderer->frame());
  }

  [[nodiscard]] SuggestionDriver* Driver() const {
    SuggestionDriverRegistry* registry = SuggestionDriverRegistry::FromPage(&page_);
    return registry != nullptr ? registry->DriverFor(&renderer_->frame()) : nullptr;
  }
  [[nodiscard]] SuggestionPopup& Popup() const { return Driver()->popup(); }
  [[nodiscard]] ui::Widget* PopupWidget() const {
    return Popup().view() != nullptr ? Popup().view()->GetWidget() : nullptr;
  }

  // The frame asks for a popup under the field at (10, 20), 200 x 30.
  void Show(const std::vector<std::u16string>& values, const std::vector<std::u16string>& labels,
            const ui::RectF& field = ui::RectF{10, 20, 200, 30}) {
    (*remote_)->ShowSuggestions(field, values, labels);
    tasks::RunLoop().RunUntilIdle();  // delivers, and paints
  }
  void ShowThree() { Show({u"alpha", u"beta", u"gamma"}, {u"one", u"two"}); }

  // A key pressed in the page; true when the popup took it.
  bool Press(int32_t key) {
    content::NativeKeyboardEvent event;
    event.event.windows_key_code = key;
    return renderer_->render_view_host().GetWidget()->HandleKeyPress(event);
  }

  // The accepted values the frame has received, once the loop ran.
  std::vector<std::u16string> Accepted() {
    tasks::RunLoop().RunUntilIdle();
    return renderer_->accepted();
  }

  v8::Isolate* const isolate_;
  TestOwnerWindow window_{ui::Rect{100, 50, 800, 600}};
  content::Page page_;
  v8::Global<v8::Object> page_object_wrapper_;
  PageObject* page_object_ = nullptr;
  std::unique_ptr<TestRenderer> renderer_ = std::make_unique<TestRenderer>(1, 1);
  std::unique_ptr<Remote> remote_;
};

TEST_F(SuggestionPathTest, KeysSelectAndAcceptALine) {
  ASSERT_NE(Driver(), nullptr);
  ShowThree();
  ASSERT_TRUE(Popup().IsShown());
  ASSERT_NE(PopupWidget(), nullptr);
  EXPECT_TRUE(PopupWidget()->IsVisible());
  EXPECT_EQ(Popup().popup_bounds().y, 50 + 20 + 30);
  EXPECT_EQ(Popup().popup_bounds().height, 2 + 3 * 24);
  EXPECT_EQ(PopupWidget()->backing_store().height(), 2 + 3 * 24);  // painted

  EXPECT_TRUE(Press(kDown));
  EXPECT_TRUE(Press(kDown));
  EXPECT_TRUE(Press(kUp));
  EXPECT_TRUE(Press(kDown));
  EXPECT_EQ(Popup().view()->selected_line(), 1);
  EXPECT_TRUE(Press(kReturn));
  EXPECT_EQ(Accepted(), std::vector<std::u16string>{u"beta"});
  EXPECT_FALSE(Popup().IsShown());
  EXPECT_FALSE(Press(kReturn));  // the page has its keys back

  ShowThree();
  EXPECT_TRUE(Press(kEscape));
  EXPECT_FALSE(Popup().IsShown());
  EXPECT_EQ(renderer_->agent_ends(), 1u);
}

TEST_F(SuggestionPathTest, MouseAndTouchAcceptTheLineUnderThem) {
  ShowThree();
  // Row 2 spans y 49 to 72 of the popup.
  const ui::PointF on_gamma{20, 60};
  PopupWidget()->OnMouseEvent(
      ui::MouseEvent(ui::kEventMousePressed, on_gamma, ui::kEventFlagLeftMouseButton));
  PopupWidget()->OnMouseEvent(
      ui::MouseEvent(ui::kEventMouseReleased, on_gamma, ui::kEventFlagLeftMouseButton));
  EXPECT_EQ(Accepted(), std::vector<std::u16string>{u"gamma"});
  EXPECT_FALSE(Popup().IsShown());

  ShowThree();
  ui::GestureEvent tap(ui::kEventGestureTap, ui::PointF{20, 5});
  PopupWidget()->OnGestureEvent(&tap);
  EXPECT_EQ(Accepted(), (std::vector<std::u16string>{u"gamma", u"alpha"}));
  EXPECT_FALSE(Popup().IsShown());
  EXPECT_EQ(renderer_->agent_ends(), 2u);
  EXPECT_EQ(renderer_->closed_agent_ends(), 2);
}

TEST_F(SuggestionPathTest, HidesWhenTheFocusMovesOrTheWindowMoves) {
  ShowThree();
  ui::FocusManager::Get().OnNativeFocusChanged(PopupWidget()->GetNativeView());
  EXPECT_TRUE(Popup().IsShown());  // the popup's own window may take the focus
  ui::FocusManager::Get().OnNativeFocusChanged(window_.widget().GetNativeView());
  EXPECT_FALSE(Popup().IsShown());

  ShowThree();
  window_.widget().SetBounds(ui::Rect{120, 50, 800, 600});
  EXPECT_FALSE(Popup().IsShown());

  ShowThree();
  (*remote_)->HideSuggestions();
  tasks::RunLoop().RunUntilIdle();
  EXPECT_FALSE(Popup().IsShown());
  EXPECT_TRUE(Accepted().empty());
}

// Without a live owner window nothing is shown, and an earlier popup stays as it was.
TEST_F(SuggestionPathTest, APageWithoutItsWindowShowsNothing) {
  ShowThree();
  const ui::Rect shown = Popup().popup_bounds();
  page_object_->SetOwnerWindow({});
  Show({u"other"}, {u""}, ui::RectF{300, 300, 50, 20});
  EXPECT_TRUE(Popup().IsShown());
  EXPECT_EQ(Popup().popup_bounds(), shown);
  EXPECT_EQ(Popup().LineCount(), 3);
}

// An embedded page's field is moved by the offset between the two pages' views, and an
// offscreen embedder composes the popup into its own render view.
TEST_F(SuggestionPathTest, EmbeddedPagesPlaceThePopupInTheEmbeddersView) {
  content::Page embedder_page;
  v8::Global<v8::Object> embedder_wrapper;
  PageObject* embedder = MakePageObject(&embedder_page, &embedder_wrapper);
  embedder->set_page_kind(kOffscreenPageKind);
  TestRenderer embedder_frame(2, 1);
  AttachMainFrame(&embedder_page, &embedder_frame);
  OffscreenRenderView embedder_view(ui::Size{800, 600}, ui::Color{0xFFFFFFFF});
  embedder_frame.frame().set_view(&embedder_view);
  embedder_frame.render_view_host().SetViewBounds(ui::Rect{20, 10, 800, 600});
  renderer_->render_view_host().SetViewBounds(ui::Rect{50, 40, 400, 300});
  page_object_->set_embedder(embedder);

  ShowThree();
  EXPECT_EQ(Popup().element_bounds(), (ui::Rect{40, 50, 200, 30}));
  ASSERT_NE(Popup().view()->view_proxy(), nullptr);
  EXPECT_TRUE(embedder_view.HasViewProxy(Popup().view()->view_proxy()));
  EXPECT_GT(embedder_view.frame_count(), 0);
  Popup().TeardownNativeView();
  tasks::RunLoop().RunUntilIdle();

  // The embedder's page goes first: the page is shown as one that no page embeds.
  std::optional<content::Page> gone_page(std::in_place);
  v8::Global<v8::Object> gone_wrapper;
  PageObject* gone = MakePageObject(&*gone_page, &gone_wrapper);
  gone->set_page_kind(kOffscreenPageKind);
  page_object_->set_embedder(gone);
  gone_page.reset();
  ShowThree();
  EXPECT_EQ(Popup().element_bounds(), (ui::Rect{10, 20, 200, 30}));
  EXPECT_EQ(Popup().view()->view_proxy(), nullptr);

  delete gone;
  delete embedder;  // clears the embedded page's link to it
  EXPECT_EQ(page_object_->embedder(), nullptr);
}

TEST_F(SuggestionPathTest, ManyAndLongLinesAndOddText) {
  std::vector<std::u16string> many;
  for (int i = 0; i < 10'000; ++i) many.push_back(u"value " + std::u16string(1, u'0' + i % 10));
  many.back() = u"the last";
  Show(many, {});
  ASSERT_TRUE(Popup().IsShown());
  EXPECT_EQ(Popup().view()->child_count(), 10'000u);
  EXPECT_TRUE(Press(kEnd));
  EXPECT_TRUE(Press(kReturn));
  EXPECT_EQ(Accepted(), std::vector<std::u16string>{u"the last"});

  const std::u16string long_text(100'000, u'w');
  Show({long_text, u"short"}, {long_text});
  ASSERT_TRUE(Popup().IsShown());
  EXPECT_LE(Popup().popup_bounds().width, 800);  // no wider than the window
  EXPECT_TRUE(Press(kDown));
  EXPECT_TRUE(Press(kReturn));
  EXPECT_EQ(Accepted().back(), long_text);

  const std::u16string lone{u'x', char16_t{0xD800}, u'y', char16_t{0xDC00}};
  Show({lone}, {lone});
  EXPECT_TRUE(Press(kDown));
  EXPECT_TRUE(Press(kReturn));
  EXPECT_EQ(Accepted().back(), lone);
}

TEST_F(SuggestionPathTest, BadRequestsShowNothingWrong) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float inf = std::numeric_limits<float>::infinity();
  for (const ui::RectF& field :
       {ui::RectF{nan, nan, nan, nan}, ui::RectF{-inf, inf, inf, -inf},
        ui::RectF{-1e30f, 1e30f, 1e30f, 1e30f}, ui::RectF{5000, 5000, 10, 10}}) {
    Show({u"alpha"}, {u""}, field);
    ASSERT_TRUE(Popup().IsShown());
    const ui::Rect& bounds = Popup().popup_bounds();
    EXPECT_GE(bounds.x, 100);
    EXPECT_LE(bounds.x + bounds.width, 900);
  }

  Show({}, {});  // nothing to show: the popup hides
  EXPECT_FALSE(Popup().IsShown());
  EXPECT_FALSE(Press(kDown));

  // A frame that went away: its driver went with it, and what it still sends is dropped.
  ShowThree();
  renderer_.reset();
  EXPECT_EQ(SuggestionDriverRegistry::FromPage(&page_)->driver_count(), 0u);
  (*remote_)->ShowSuggestions(ui::RectF{1, 2, 3, 4}, {u"late"}, {u""});
  (*remote_)->HideSuggestions();
  tasks::RunLoop().RunUntilIdle();
}

}  // namespace
}  // namespace host
