// Frame: a frame of a page, as far as the host names it: the frame's own identifier and the
// identifier of the process that renders it, and, where the page layer has them, its page, its
// render view host and render-widget-host view, and the host end of its channel (through which
// the host asks the frame for its interfaces). None of those is owned by the caller; each may
// be null. Implemented by the page layer; main thread.
#pragma once

#include <cstdint>

namespace content {

class AssociatedInterfaceProvider;
class Page;
class RenderViewHost;
class RenderWidgetHostView;

class Frame {
 public:
  virtual ~Frame() = default;
  [[nodiscard]] virtual int32_t GetRoutingId() const = 0;
  [[nodiscard]] virtual int32_t GetProcessId() const = 0;

  // Null when the frame belongs to no page.
  [[nodiscard]] virtual Page* GetPage() const { return nullptr; }
  [[nodiscard]] virtual RenderViewHost* GetRenderViewHost() const { return nullptr; }
  // The interfaces that the frame serves to the host, reached over the frame's channel.
  [[nodiscard]] virtual AssociatedInterfaceProvider* GetRemoteAssociatedInterfaces() {
    return nullptr;
  }
  [[nodiscard]] virtual RenderWidgetHostView* GetView() const { return nullptr; }
};

}  // namespace content
