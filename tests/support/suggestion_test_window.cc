/*
 * Joins the two ends of one message pipe inside the test process and drives a popup to a finished
 * bitmap without a caller's help. Both pipe ends take their task poster from the current thread,
 * so a message loop must exist before a TestRenderer is built, and its tasks must run before
 * posted work shows. PaintSuggestionPopup owns its window and popup for the length of one call and
 * returns a copy of the pixels.
 */
#include "tests/support/suggestion_test_window.h"

#include <utility>

#include "native/suggestion_popup.h"
#include "platform/content/pipes/message_pipe.h"
#include "platform/tasks/callbacks/bind.h"
#include "platform/tasks/loop/current_thread.h"
#include "platform/tasks/loop/run_loop.h"
#include "views/suggestion_popup_view.h"

namespace host::testing {

TestOwnerWindow::TestOwnerWindow(const ui::Rect& bounds) {
  widget_.Init(this);
  widget_.SetBounds(bounds);
  widget_.Show();
}

TestOwnerWindow::~TestOwnerWindow() { widget_.Close(); }

TestRenderer::TestRenderer(int32_t process_id, int32_t routing_id) {
  auto [host_end, renderer_end] = content::MessagePipe::Create();
  frame_ = std::make_unique<content::PageFrame>(process_id, routing_id, std::move(host_end),
                                                tasks::CurrentThread::GetTaskPoster());
  frame_->set_render_view_host(&render_view_host_);
  channel_ = std::make_unique<content::ChannelAssociatedInterfaces>(
      std::move(renderer_end), tasks::CurrentThread::GetTaskPoster());
  static_cast<void>(channel_->registry().AddInterface(
      SuggestionAgentInterface::kName, tasks::BindRepeatable(&TestRenderer::BindAgent, this)));
}

TestRenderer::~TestRenderer() = default;

std::unique_ptr<content::AssociatedRemote<SuggestionDriverInterface>>
TestRenderer::RequestDriver() {
  auto remote = std::make_unique<content::AssociatedRemote<SuggestionDriverInterface>>();
  channel_->GetInterface(SuggestionDriverInterface::kName,
                         remote->BindNewEndpointAndPassReceiver(channel_->GetTaskPoster()));
  return remote;
}

// Runs for each agent end that arrives and adds a receiver without dropping earlier ones, so
// agents_.size() counts ends ever bound, while closed_agent_ends_ counts those that have since
// disconnected.
void TestRenderer::BindAgent(content::MessagePipeHandle end) {
  auto& agent = agents_.emplace_back(
      std::make_unique<content::AssociatedReceiver<SuggestionAgentInterface>>(this));
  agent->Bind(std::move(end), tasks::CurrentThread::GetTaskPoster());
  agent->set_disconnect_handler(tasks::BindRunOnce([this] { ++closed_agent_ends_; }));
}

ui::Bitmap PaintSuggestionPopup(const std::vector<std::u16string>& values,
                                const std::vector<std::u16string>& labels, const ui::RectF& field,
                                int selected) {
  TestOwnerWindow window(ui::Rect{0, 0, 800, 600});
  SuggestionPopup popup;
  popup.ShowAt(nullptr, nullptr, PageRendering::kOnScreen, &window.contents(), field);
  popup.SetSuggestions(values, labels);
  ui::Bitmap picture;
  // Without a view or widget the picture stays empty, which the caller can test with IsEmpty().
  if (SuggestionPopupView* view = popup.view(); view != nullptr && view->GetWidget() != nullptr) {
    if (selected >= 0) view->SetSelection(selected);
    // Pending tasks run before the copy, so that the selection set above can reach the backing
    // store.
    tasks::RunLoop().RunUntilIdle();
    picture = view->GetWidget()->backing_store().Copy();
  }
  popup.TeardownNativeView();
  // Runs what the teardown posted while popup and window still exist; on return the popup is
  // destroyed before its window.
  tasks::RunLoop().RunUntilIdle();
  return picture;
}

}  // namespace host::testing
