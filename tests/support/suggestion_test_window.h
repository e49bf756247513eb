// Stand-ins for the pieces around a form-suggestion popup in tests, benchmarks and the
// picture tool:
// - TestOwnerWindow: a shown frame-window widget whose contents view is where the page is
//   shown (the popup's parent view), with weak pointers for the page object's owner
//   window.
// - TestRenderer: the renderer's side of one page frame: a content::PageFrame whose channel
//   leads to a renderer end that serves the suggestion-agent interface and keeps what it is
//   told, and asks the host for the suggestion-driver interface as the frame would.
// - PaintSuggestionPopup: a popup with the given lines shown under a field of a fresh window,
//   painted by its own view, as a bitmap of the popup widget.
// Main thread, with a tasks::MessageLoop running the tasks.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "native/suggestion_agent_interface.h"
#include "native/suggestion_driver_interface.h"
#include "platform/content/interfaces/associated_receiver.h"
#include "platform/content/interfaces/associated_remote.h"
#include "platform/content/interfaces/channel_associated_interfaces.h"
#include "platform/content/pages/page_frame.h"
#include "platform/content/pages/render_view_host.h"
#include "platform/tasks/callbacks/weak_pointer.h"
#include "platform/tasks/callbacks/weak_pointer_factory.h"
#include "platform/ui/geometry/rect.h"
#include "platform/ui/geometry/rect_f.h"
#include "platform/ui/graphics/bitmap.h"
#include "platform/ui/views/view.h"
#include "platform/ui/views/widget.h"
#include "platform/ui/views/widget_delegate.h"

namespace host::testing {

class TestOwnerWindow final : public ui::WidgetDelegate {
 public:
  explicit TestOwnerWindow(const ui::Rect& bounds);
  TestOwnerWindow(const TestOwnerWindow&) = delete;
  TestOwnerWindow& operator=(const TestOwnerWindow&) = delete;
  ~TestOwnerWindow() override;

  [[nodiscard]] ui::View& contents() { return contents_; }
  [[nodiscard]] ui::Widget& widget() { return widget_; }
  [[nodiscard]] tasks::WeakPointer<ui::WidgetDelegate> GetWeakPointer() {
    return weak_factory_.GetWeakPointer();
  }

  // ui::WidgetDelegate:
  ui::Widget* GetWidget() override { return &widget_; }
  ui::View* GetContentsView() override { return &contents_; }

 private:
  ui::View contents_;
  ui::Widget widget_;
  tasks::WeakPointerFactory<ui::WidgetDelegate> weak_factory_{this};
};

class TestRenderer final : public SuggestionAgentInterface {
 public:
  TestRenderer(int32_t process_id, int32_t routing_id);
  TestRenderer(const TestRenderer&) = delete;
  TestRenderer& operator=(const TestRenderer&) = delete;
  ~TestRenderer() override;

  // The host's side of the frame.
  [[nodiscard]] content::PageFrame& frame() { return *frame_; }
  [[nodiscard]] content::RenderViewHost& render_view_host() { return render_view_host_; }
  // The renderer's end of the frame's channel.
  [[nodiscard]] content::ChannelAssociatedInterfaces& channel() { return *channel_; }

  // Asks the host for the frame's suggestion driver; the remote is bound at once, the driver
  // when the loop has run.
  [[nodiscard]] std::unique_ptr<content::AssociatedRemote<SuggestionDriverInterface>>
  RequestDriver();

  // What the host accepted, in order, and over how many ends it came.
  [[nodiscard]] const std::vector<std::u16string>& accepted() const { return accepted_; }
  [[nodiscard]] size_t agent_ends() const { return agents_.size(); }
  [[nodiscard]] int closed_agent_ends() const { return closed_agent_ends_; }

  // SuggestionAgentInterface:
  void AcceptSuggestion(const std::u16string& value) override { accepted_.push_back(value); }

 private:
  void BindAgent(content::MessagePipeHandle end);

  content::RenderViewHost render_view_host_;
  std::unique_ptr<content::PageFrame> frame_;
  std::unique_ptr<content::ChannelAssociatedInterfaces> channel_;
  std::vector<std::unique_ptr<content::AssociatedReceiver<SuggestionAgentInterface>>> agents_;
  std::vector<std::u16string> accepted_;
  int closed_agent_ends_ = 0;
};

// The popup of `values` and `labels` under a field at `field` of a window at (0, 0), 800 x
// 600, with `selected` selected (-1 for none), as painted into its widget's backing store.
[[nodiscard]] ui::Bitmap PaintSuggestionPopup(const std::vector<std::u16string>& values,
                                              const std::vector<std::u16string>& labels,
                                              const ui::RectF& field, int selected = -1);

}  // namespace host::testing
