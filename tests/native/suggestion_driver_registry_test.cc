// A page's suggestion drivers, reached as the frames reach them: through the frame's channel
// and the host's routing of frame interfaces. Drivers are made once per frame, go with their
// frame or page, and hide their popups on request and on a committed main-frame navigation.
#include "native/suggestion_driver_registry.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "native/frame_interface_binder.h"
#include "platform/content/interfaces/frame_interface_router.h"
#include "platform/content/pages/navigation_handle.h"
#include "platform/content/pages/page.h"
#include "platform/content/pipes/message_pipe.h"
#include "platform/tasks/loop/message_loop.h"
#include "platform/tasks/loop/run_loop.h"
#include "tests/support/suggestion_test_window.h"

namespace host {
namespace {

using testing::TestOwnerWindow;
using testing::TestRenderer;

class SuggestionDriverRegistryTest : public ::testing::Test {
 protected:
  SuggestionDriverRegistryTest() {
    // The binder has to be in place before a frame asks for an interface, since requests are
    // routed through it.
    InstallFrameInterfaceBinder();
    SuggestionDriverRegistry::CreateForPage(&page_);
    SuggestionDriverRegistry::CreateForPage(&page_);  // one registry a page
    registry_ = SuggestionDriverRegistry::FromPage(&page_);
    // The page set on the frame is the link from a frame's request to the registry. A frame
    // without one has its requests dropped, as a test below shows.
    renderer_->frame().set_page(&page_);
  }
  ~SuggestionDriverRegistryTest() override {
    // The frame goes first, then the loop runs dry while the page and window still stand, so tasks
    // left behind by the frame find them alive. The handler is static and would otherwise carry
    // over into the next test.
    renderer_.reset();
    tasks::RunLoop().RunUntilIdle();
    content::FrameInterfaceRouter::SetHandler(nullptr);
  }

  // The renderer's end of a driver request made over the frame's channel.
  content::MessagePipeHandle RequestRaw(TestRenderer& renderer) {
    auto [mine, theirs] = content::MessagePipe::Create();
    renderer.channel().GetInterface(SuggestionDriverInterface::kName, std::move(theirs));
    // A structured binding is not moved from implicitly on return, so the move is spelled out.
    return std::move(mine);
  }

  // Tells a refused request from a served one. It means something only after the loop has run,
  // because until then the request may still be on its way.
  static bool IsClosed(const content::MessagePipeHandle& end) {
    content::PipeMessage message;
    return end.Read(&message) == content::MessagePipeHandle::ReadResult::kPeerClosed;
  }

  void Show(SuggestionDriver& driver) {
    driver.popup().ShowAt(driver.frame(), nullptr, PageRendering::kOnScreen, &window_.contents(),
                          ui::RectF{10, 20, 100, 20});
    driver.popup().SetSuggestions({u"one"}, {u""});
  }

  tasks::MessageLoop loop_;
  TestOwnerWindow window_{ui::Rect{0, 0, 400, 300}};
  content::Page page_;
  // Owned by page_, and so valid for as long as the page is.
  SuggestionDriverRegistry* registry_ = nullptr;
  std::unique_ptr<TestRenderer> renderer_ = std::make_unique<TestRenderer>(1, 1);
};

TEST_F(SuggestionDriverRegistryTest, AFrameKeepsTheDriverItBoundFirst) {
  ASSERT_NE(registry_, nullptr);
  auto remote = renderer_->RequestDriver();
  tasks::RunLoop().RunUntilIdle();
  // The driver is made when the request is delivered, so the loop has to run before it can be
  // looked up.
  SuggestionDriver* driver = registry_->DriverFor(&renderer_->frame());
  ASSERT_NE(driver, nullptr);
  EXPECT_TRUE(driver->is_bound());

  content::MessagePipeHandle second = RequestRaw(*renderer_);
  tasks::RunLoop().RunUntilIdle();
  // The second end is closed instead of taking over the binding. The same driver pointer and a
  // count of one show that no second driver was made or swapped in.
  EXPECT_TRUE(IsClosed(second));
  EXPECT_EQ(registry_->DriverFor(&renderer_->frame()), driver);
  EXPECT_EQ(registry_->driver_count(), 1u);

  // The first end still serves: a hide request reaches the driver's popup.
  Show(*driver);
  ASSERT_TRUE(driver->popup().IsShown());
  (*remote)->HideSuggestions();
  tasks::RunLoop().RunUntilIdle();
  EXPECT_FALSE(driver->popup().IsShown());
  (*remote)->HideSuggestions();  // nothing shown: nothing happens
  tasks::RunLoop().RunUntilIdle();
}

TEST_F(SuggestionDriverRegistryTest, RequestsWithoutARegistryOrAnInterfaceAreDropped) {
  // Three requests fail for different reasons: a page that has no registry, a frame that has no
  // page, and an unknown interface name on a frame that is otherwise fine.
  content::Page bare_page;
  TestRenderer stranger(2, 1);
  stranger.frame().set_page(&bare_page);
  content::MessagePipeHandle no_registry = RequestRaw(stranger);
  TestRenderer pageless(3, 1);
  content::MessagePipeHandle no_page = RequestRaw(pageless);
  auto [mine, theirs] = content::MessagePipe::Create();
  renderer_->channel().GetInterface("apphost.NoSuchInterface", std::move(theirs));
  tasks::RunLoop().RunUntilIdle();
  EXPECT_TRUE(IsClosed(no_registry));
  EXPECT_TRUE(IsClosed(no_page));
  EXPECT_TRUE(IsClosed(mine));
  // A dropped request must leave no driver behind, and looking up a registry on the bare page must
  // not create one.
  EXPECT_EQ(registry_->driver_count(), 0u);
  EXPECT_EQ(SuggestionDriverRegistry::FromPage(&bare_page), nullptr);
}

TEST_F(SuggestionDriverRegistryTest, DriversGoWithTheirFrames) {
  auto remote = renderer_->RequestDriver();
  tasks::RunLoop().RunUntilIdle();
  Show(*registry_->DriverFor(&renderer_->frame()));
  // The new renderer is built before the assignment destroys the old one, so both exist for a
  // moment. The count falls to zero without a run of the loop: the driver goes along with its
  // frame, not in a later task.
  renderer_ = std::make_unique<TestRenderer>(1, 2);  // the old frame goes, shown popup and all
  EXPECT_EQ(registry_->driver_count(), 0u);
  (*remote)->HideSuggestions();  // to a frame that went away: dropped
  tasks::RunLoop().RunUntilIdle();

  // The new frame starts without a page and needs one before its request can be bound.
  renderer_->frame().set_page(&page_);
  auto again = renderer_->RequestDriver();
  tasks::RunLoop().RunUntilIdle();
  EXPECT_NE(registry_->DriverFor(&renderer_->frame()), nullptr);
}

TEST_F(SuggestionDriverRegistryTest, CommittedMainFrameNavigationsHideEveryPopup) {
  TestRenderer child(1, 5);
  child.frame().set_page(&page_);
  auto first = renderer_->RequestDriver();
  auto second = child.RequestDriver();
  tasks::RunLoop().RunUntilIdle();
  ASSERT_EQ(registry_->driver_count(), 2u);
  // Plain pointers are enough here, as both frames, and so their drivers, stay until the test
  // ends.
  std::vector<SuggestionDriver*> drivers{registry_->DriverFor(&renderer_->frame()),
                                         registry_->DriverFor(&child.frame())};

  // Only the last row hides: a commit in a child frame leaves the main page standing, and a
  // main-frame navigation that did not commit leaves the old page in place.
  const struct {
    bool in_main_frame;
    bool committed;
    bool hides;
  } kCases[] = {
      {false, true, false}, {true, false, false}, {false, false, false}, {true, true, true}};
  for (const auto& navigation : kCases) {
    // Shown again in every round, so each row starts with both popups up, whatever the row before
    // did.
    for (SuggestionDriver* driver : drivers) Show(*driver);
    content::NavigationHandle handle(navigation.in_main_frame, navigation.committed);
    page_.NotifyNavigationFinished(&handle);
    for (SuggestionDriver* driver : drivers) {
      // The two flags are printed side by side, so a failure marked "10" is the main-frame
      // navigation that did not commit.
      EXPECT_EQ(driver->popup().IsShown(), !navigation.hides)
          << navigation.in_main_frame << navigation.committed;
    }
  }
  for (SuggestionDriver* driver : drivers) Show(*driver);
  registry_->HideAll();
  for (SuggestionDriver* driver : drivers) EXPECT_FALSE(driver->popup().IsShown());
  // By now no popup is shown, and the call has to pass without effect.
  registry_->HideAll();
}

// The page takes its registry, drivers and shown popups with it; its frames stay.
TEST_F(SuggestionDriverRegistryTest, ThePageTakesItsDriversAlong) {
  // Held on the heap so that it can be destroyed while the frame lives on, which the fixture's
  // page_ cannot do.
  auto page = std::make_unique<content::Page>();
  SuggestionDriverRegistry::CreateForPage(page.get());
  TestRenderer frame(4, 1);
  frame.frame().set_page(page.get());
  auto remote = frame.RequestDriver();
  tasks::RunLoop().RunUntilIdle();
  SuggestionDriverRegistry* registry = SuggestionDriverRegistry::FromPage(page.get());
  ASSERT_EQ(registry->driver_count(), 1u);
  Show(*registry->DriverFor(&frame.frame()));
  // Destroyed with a popup still up. From here on the registry pointer is dangling and must not be
  // used; the hide request sent next has no driver to reach.
  page.reset();
  (*remote)->HideSuggestions();
  tasks::RunLoop().RunUntilIdle();
  // The frame outlives its page and must not keep a pointer to it.
  EXPECT_EQ(frame.frame().GetPage(), nullptr);
}

}  // namespace
}  // namespace host
