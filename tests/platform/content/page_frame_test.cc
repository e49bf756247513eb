// A page's frames over real channels: requests of the frame for the host's interfaces reach the
// router with the frame, and a page's observers hear of frames going, of navigations and of
// the page going, also while they change the page under a walk.
#include "platform/content/pages/page_frame.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/content/interfaces/frame_interface_router.h"
#include "platform/content/pages/frame_registry.h"
#include "platform/content/pages/navigation_handle.h"
#include "platform/content/pages/page.h"
#include "platform/content/pages/page_observer.h"
#include "platform/content/pages/render_view_host.h"
#include "platform/content/pages/render_widget_host_view.h"
#include "platform/content/pipes/message_pipe.h"
#include "platform/content/pipes/pipe_message.h"
#include "platform/tasks/callbacks/bind.h"
#include "platform/tasks/callbacks/user_data.h"
#include "platform/tasks/loop/message_loop.h"
#include "platform/tasks/loop/run_loop.h"

namespace content {
namespace {

// What the router handed over: served names keep their end, so the test can see where it
// leads.
struct RoutedRequest {
  Frame* frame;
  std::string name;
  MessagePipeHandle end;
};

class PageFrameRoutingTest : public ::testing::Test {
 protected:
  PageFrameRoutingTest() {
    auto [host_end, frame_end] = MessagePipe::Create();
    frame_ = std::make_unique<PageFrame>(7, 3, std::move(host_end), loop_.task_poster());
    renderer_ =
        std::make_unique<ChannelAssociatedInterfaces>(std::move(frame_end), loop_.task_poster());
    // The handler is static state shared by all frames, and this one captures the fixture.
    FrameInterfaceRouter::SetHandler(
        tasks::BindRepeatable([this](Frame* frame, std::string_view name, MessagePipeHandle end) {
          // A refused end is not kept, so the asking side finds its peer closed.
          if (name != "host.Served") return false;
          routed_.push_back({frame, std::string(name), std::move(end)});
          return true;
        }));
  }
  // Clears the handler before the members go, since it would otherwise outlive the fixture it
  // points to.
  ~PageFrameRoutingTest() override { FrameInterfaceRouter::SetHandler(nullptr); }

  // Asks the host for `name` from the renderer's side; returns the renderer's end.
  MessagePipeHandle Request(std::string_view name) {
    auto [mine, theirs] = MessagePipe::Create();
    renderer_->GetInterface(name, std::move(theirs));
    // A structured binding is not moved implicitly on return, so the move is spelled out.
    return std::move(mine);
  }

  // Declared first and so destroyed last: the frame and the renderer both hold its task poster.
  tasks::MessageLoop loop_;
  std::vector<RoutedRequest> routed_;
  std::unique_ptr<PageFrame> frame_;
  std::unique_ptr<ChannelAssociatedInterfaces> renderer_;
};

TEST_F(PageFrameRoutingTest, NamesTheChannelDoesNotServeReachTheRouterWithTheFrame) {
  std::vector<MessagePipeHandle> bound_by_channel;
  // A name in the channel's own registry is bound there and does not come to the router.
  ASSERT_TRUE(frame_->associated_interfaces().registry().AddInterface(
      "host.Own", tasks::BindRepeatable(
                      [&](MessagePipeHandle end) { bound_by_channel.push_back(std::move(end)); })));
  // The three ends stay in locals so that each can be matched with its peer, or read, after the
  // loop has run.
  MessagePipeHandle served = Request("host.Served");
  MessagePipeHandle own = Request("host.Own");
  MessagePipeHandle unknown = Request("host.Unknown");
  tasks::RunLoop().RunUntilIdle();

  ASSERT_EQ(routed_.size(), 1u);
  EXPECT_EQ(routed_[0].frame, frame_.get());
  EXPECT_EQ(routed_[0].name, "host.Served");
  // Being the peer shows that the very pipe the renderer sent came through, not just its name.
  EXPECT_TRUE(routed_[0].end.IsPeerOf(served));
  ASSERT_EQ(bound_by_channel.size(), 1u);
  EXPECT_TRUE(bound_by_channel[0].IsPeerOf(own));
  PipeMessage message;
  EXPECT_EQ(unknown.Read(&message), MessagePipeHandle::ReadResult::kPeerClosed);

  // With no handler set, even the name served above ends in a closed pipe, and routed_ keeps its
  // single entry.
  FrameInterfaceRouter::SetHandler(nullptr);
  MessagePipeHandle unrouted = Request("host.Served");
  tasks::RunLoop().RunUntilIdle();
  EXPECT_EQ(unrouted.Read(&message), MessagePipeHandle::ReadResult::kPeerClosed);
  EXPECT_EQ(routed_.size(), 1u);
}

TEST_F(PageFrameRoutingTest, TheHostReachesTheFramesInterfacesAndFindsTheFrameByItsIds) {
  std::vector<MessagePipeHandle> served_by_renderer;
  ASSERT_TRUE(renderer_->registry().AddInterface("frame.Agent",
                                                 tasks::BindRepeatable([&](MessagePipeHandle end) {
                                                   served_by_renderer.push_back(std::move(end));
                                                 })));
  // The opposite direction: here the host asks, and the renderer's registry answers over the same
  // channel.
  AssociatedInterfaceProvider* const provider = frame_->GetRemoteAssociatedInterfaces();
  ASSERT_NE(provider, nullptr);
  auto [mine, theirs] = MessagePipe::Create();
  provider->GetInterface("frame.Agent", std::move(theirs));
  tasks::RunLoop().RunUntilIdle();
  ASSERT_EQ(served_by_renderer.size(), 1u);
  EXPECT_TRUE(served_by_renderer[0].IsPeerOf(mine));

  // The registry finds the frame by the two ids given to its constructor, and only while the frame
  // lives.
  EXPECT_EQ(FrameRegistry::Find(7, 3), frame_.get());
  frame_.reset();
  EXPECT_EQ(FrameRegistry::Find(7, 3), nullptr);
}

// Logs what it hears as text; a step to run on a given notification changes the page meanwhile.
class LoggingObserver final : public PageObserver {
 public:
  LoggingObserver(std::string name, std::string* log) : name_(std::move(name)), log_(log) {}
  // The line is logged before the step runs, so whatever the step logs, or causes others to log,
  // comes after it.
  void FrameDeleted(Frame* frame) override {
    *log_ += name_ + ":deleted " + std::to_string(frame->GetRoutingId()) + "\n";
    // The exchange empties the member before the call. The step therefore runs once, and a
    // notification nested inside it finds nothing more to run.
    if (on_frame_deleted) std::exchange(on_frame_deleted, nullptr)();
  }
  void DidFinishNavigation(NavigationHandle* navigation) override {
    *log_ += name_ + ":navigated " + (navigation->IsInMainFrame() ? "main " : "sub ") +
             (navigation->HasCommitted() ? "committed" : "not committed") + "\n";
    if (on_navigation) std::exchange(on_navigation, nullptr)();
  }
  void PageDestroyed() override {
    *log_ += name_ + ":page gone\n";
    if (on_page_destroyed) std::exchange(on_page_destroyed, nullptr)();
  }

  std::function<void()> on_frame_deleted;
  std::function<void()> on_navigation;
  std::function<void()> on_page_destroyed;

 private:
  const std::string name_;
  // Not owned; the string has to outlive the observer.
  std::string* const log_;
};

// Makes a frame of the page without a renderer: the far end of its pipe goes when this returns.
// The routing id is what the log shows when the frame is deleted.
std::unique_ptr<PageFrame> MakeFrame(int32_t routing_id, Page* page,
                                     const tasks::MessageLoop& loop) {
  auto [host_end, frame_end] = MessagePipe::Create();
  auto frame = std::make_unique<PageFrame>(1, routing_id, std::move(host_end), loop.task_poster());
  frame->set_page(page);
  return frame;
}

class FakeView final : public RenderWidgetHostView {
 public:
  // True, so that a test can tell GetView() led here.
  [[nodiscard]] bool IsOffscreen() const override { return true; }
};

// A page with two observers, a and b, that log into `log`.
class PageObserverTest : public ::testing::Test {
 protected:
  // Observers hear in the order they were added, so a's lines come before b's.
  PageObserverTest() {
    page.AddObserver(&a);
    page.AddObserver(&b);
  }
  // Leaves before the page is destroyed, so neither observer hears PageDestroyed() from this
  // fixture.
  ~PageObserverTest() override {
    page.RemoveObserver(&a);
    page.RemoveObserver(&b);
  }

  tasks::MessageLoop loop;
  std::string log;
  LoggingObserver a{"a", &log};
  LoggingObserver b{"b", &log};
  // Declared last, so it is destroyed first, while the observers and the log still exist.
  Page page;
};

TEST_F(PageObserverTest, FramesGoingAndNavigationsReachEveryObserverInOrder) {
  page.AddObserver(&a);  // listed once

  RenderViewHost render_view_host;
  render_view_host.SetViewBounds({10, 20, 300, 200});
  FakeView view;
  std::unique_ptr<PageFrame> main = MakeFrame(1, &page, loop);
  main->set_render_view_host(&render_view_host);
  main->set_view(&view);
  page.set_main_frame(main.get());
  std::unique_ptr<PageFrame> sub = MakeFrame(2, &page, loop);
  EXPECT_EQ(main->GetPage(), &page);
  EXPECT_EQ(main->GetRenderViewHost()->GetViewBounds(), (ui::Rect{10, 20, 300, 200}));
  EXPECT_NE(main->GetRenderViewHost()->GetWidget(), nullptr);
  EXPECT_TRUE(main->GetView()->IsOffscreen());
  // A frame does not take the render view host of its page's main frame; none was set on this one.
  EXPECT_EQ(sub->GetRenderViewHost(), nullptr);

  NavigationHandle committed(true, true);
  page.NotifyNavigationFinished(&committed);
  NavigationHandle stopped(false, false);
  page.NotifyNavigationFinished(&stopped);
  // Observers see the frame whole: still of its page.
  PageFrame* const raw_sub = sub.get();
  // The step needs the raw pointer: unique_ptr::reset() clears its own pointer before it deletes
  // the frame, so sub.get() would be null by then.
  a.on_frame_deleted = [&] {
    log += std::string("  page of 2: ") + (raw_sub->GetPage() == &page ? "set\n" : "other\n");
  };
  sub.reset();
  // Deleting another frame leaves the main frame in place, while deleting the main frame makes the
  // page forget it without a call to set_main_frame().
  EXPECT_EQ(page.main_frame(), main.get());
  main.reset();
  EXPECT_EQ(page.main_frame(), nullptr);
  EXPECT_EQ(log,
            "a:navigated main committed\nb:navigated main committed\n"
            "a:navigated sub not committed\nb:navigated sub not committed\n"
            "a:deleted 2\n  page of 2: set\nb:deleted 2\n"
            "a:deleted 1\nb:deleted 1\n");
}

// An observer deletes a frame, and so starts a walk inside the walk, and the others leave or
// join meanwhile: one that left is not reached, one that joined only by the next walk.
TEST_F(PageObserverTest, AFrameDeletedWhileObserversWalkReachesThoseStillListed) {
  LoggingObserver c("c", &log);
  LoggingObserver late("late", &log);
  // Listed after a and b, so b can take it off the list before either walk gets to it.
  page.AddObserver(&c);
  std::unique_ptr<PageFrame> frame = MakeFrame(5, &page, loop);

  // Runs inside the navigation walk. Deleting the frame starts the second walk at once, and that
  // one finishes before b hears of the navigation.
  a.on_navigation = [&] {
    frame.reset();
    page.AddObserver(&late);
  };
  // Runs in the inner walk, yet the outer one must skip c too: the log has no line from c at all.
  b.on_frame_deleted = [&] { page.RemoveObserver(&c); };
  NavigationHandle navigation(true, true);
  page.NotifyNavigationFinished(&navigation);
  // The step of a is spent by now, so this is a plain walk, and the first to reach late.
  page.NotifyNavigationFinished(&navigation);
  EXPECT_EQ(log,
            "a:navigated main committed\n"
            "a:deleted 5\nb:deleted 5\n"
            "b:navigated main committed\n"
            "a:navigated main committed\nb:navigated main committed\n"
            "late:navigated main committed\n");
  // The page outlives this local observer, so it must not keep a pointer to it.
  page.RemoveObserver(&late);
}

// A record of the page's user data that observes the page and leaves it in its destructor.
class ObservingRecord final : public tasks::UserData, public PageObserver {
 public:
  ObservingRecord(Page* page, std::string* log) : page_(page), log_(log) {
    page_->AddObserver(this);
  }
  // Calls back into the page, so the page's observer list must still work while its user data is
  // being destroyed.
  ~ObservingRecord() override {
    *log_ += std::string("record destroyed, still listed: ") +
             (page_->HasObserver(this) ? "yes" : "no") + "\n";
    page_->RemoveObserver(this);
  }
  void PageDestroyed() override { *log_ += "record:page gone\n"; }

 private:
  Page* const page_;
  std::string* const log_;
};

TEST(PageDestroyedTest, APageGoingTellsItsObserversBeforeItsUserDataGoes) {
  tasks::MessageLoop loop;
  std::string log;
  // The address serves as the key, not the value; static storage keeps it fixed.
  static const int kRecordKey = 0;
  std::optional<Page> held;
  Page* const page = &held.emplace();
  LoggingObserver leaving("leaving", &log);
  page->AddObserver(&leaving);
  // Leaves in the middle of the page's last walk; the record, next in the list, must still be
  // reached.
  leaving.on_page_destroyed = [page, &leaving] { page->RemoveObserver(&leaving); };
  // The record joins the observers in its constructor, so it is listed after leaving.
  page->SetUserData(&kRecordKey, std::make_unique<ObservingRecord>(page, &log));
  std::unique_ptr<PageFrame> frame = MakeFrame(9, page, loop);

  // Observers hear first, then the user data goes, with the record still listed until its own
  // destructor takes it off. The frame outlives the page here, so no deleted line is logged.
  held.reset();
  EXPECT_EQ(log, "leaving:page gone\nrecord:page gone\nrecord destroyed, still listed: yes\n");
  // The frame forgot its page; destroying it touches nothing of the page.
  EXPECT_EQ(frame->GetPage(), nullptr);
  frame.reset();
}

}  // namespace
}  // namespace content
