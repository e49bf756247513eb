// ChannelAssociatedInterfaces: one end of a frame's channel as far as associated interfaces
// go. It asks the other end for interfaces (AssociatedInterfaceProvider) by writing a request,
// the interface's name with one pipe end, into the channel, and serves the other end's
// requests from its own registry, in the order they were written, from tasks on its sequence.
// The host's end of a frame's channel knows its frame: a name its registry does not serve goes
// to the FrameInterfaceRouter with that frame. A request that nobody serves closes its end,
// which the asker observes. A request that is no such record is dropped. Create, use and
// destroy it on its sequence.
#pragma once

#include <memory>
#include <string_view>

#include "platform/content/interfaces/associated_interface_provider.h"
#include "platform/content/interfaces/associated_interface_registry.h"
#include "platform/content/interfaces/connector.h"
#include "platform/content/pipes/message_pipe_handle.h"
#include "platform/content/pipes/message_receiver.h"

namespace content {

class Frame;

class ChannelAssociatedInterfaces final : public AssociatedInterfaceProvider,
                                          private MessageReceiver {
 public:
  // `frame`, when given, outlives this end.
  ChannelAssociatedInterfaces(MessagePipeHandle channel, std::shared_ptr<tasks::TaskPoster> poster,
                              Frame* frame = nullptr);
  ChannelAssociatedInterfaces(const ChannelAssociatedInterfaces&) = delete;
  ChannelAssociatedInterfaces& operator=(const ChannelAssociatedInterfaces&) = delete;

  [[nodiscard]] AssociatedInterfaceRegistry& registry() { return registry_; }

  // AssociatedInterfaceProvider:
  [[nodiscard]] std::shared_ptr<tasks::TaskPoster> GetTaskPoster() override { return poster_; }
  void GetInterface(std::string_view name, MessagePipeHandle handle) override;

 private:
  // MessageReceiver:
  bool Accept(PipeMessage* message) override;

  const std::shared_ptr<tasks::TaskPoster> poster_;
  Frame* const frame_;
  AssociatedInterfaceRegistry registry_;
  Connector connector_;
};

}  // namespace content
