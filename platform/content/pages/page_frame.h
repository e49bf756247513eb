// PageFrame: the page layer's frame. It owns the host end of the frame's channel (a
// ChannelAssociatedInterfaces over the pipe end it is given), through which the host asks the
// frame for interfaces and the frame's requests for the host's interfaces reach the
// FrameInterfaceRouter with this frame. Its page, render view host and view are set by whoever
// makes it and not owned; the frame follows its page (it forgets a page that goes first). It is
// listed in the FrameRegistry while it lives. Destroying it tells its page's observers
// FrameDeleted first. Create, use and destroy it on the main thread, the channel's sequence.
#pragma once

#include <cstdint>
#include <memory>

#include "platform/content/interfaces/channel_associated_interfaces.h"
#include "platform/content/pages/frame.h"
#include "platform/content/pages/page_observer.h"
#include "platform/content/pipes/message_pipe_handle.h"
#include "platform/tasks/loop/task_poster.h"

namespace content {

class PageFrame final : public Frame, private PageObserver {
 public:
  PageFrame(int32_t process_id, int32_t routing_id, MessagePipeHandle channel,
            std::shared_ptr<tasks::TaskPoster> poster);
  PageFrame(const PageFrame&) = delete;
  PageFrame& operator=(const PageFrame&) = delete;
  ~PageFrame() override;

  // Moves the frame to `page` (null for none); making it the page's main frame is the
  // caller's part.
  void set_page(Page* page);
  void set_render_view_host(RenderViewHost* host) { render_view_host_ = host; }
  void set_view(RenderWidgetHostView* view) { view_ = view; }

  // The host end of the channel: its registry serves the frame's requests before the router.
  [[nodiscard]] ChannelAssociatedInterfaces& associated_interfaces() { return channel_; }

  // Frame:
  [[nodiscard]] int32_t GetRoutingId() const override { return routing_id_; }
  [[nodiscard]] int32_t GetProcessId() const override { return process_id_; }
  [[nodiscard]] Page* GetPage() const override { return page_; }
  [[nodiscard]] RenderViewHost* GetRenderViewHost() const override { return render_view_host_; }
  [[nodiscard]] AssociatedInterfaceProvider* GetRemoteAssociatedInterfaces() override {
    return &channel_;
  }
  [[nodiscard]] RenderWidgetHostView* GetView() const override { return view_; }

 private:
  // PageObserver:
  void PageDestroyed() override;

  const int32_t process_id_;
  const int32_t routing_id_;
  Page* page_ = nullptr;
  RenderViewHost* render_view_host_ = nullptr;
  RenderWidgetHostView* view_ = nullptr;
  ChannelAssociatedInterfaces channel_;
};

}  // namespace content
