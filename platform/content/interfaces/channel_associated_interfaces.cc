/*
 * Packs an interface request into one pipe message and unpacks it at the other end. GetInterface
 * writes the name as the payload and attaches the pipe end as the only handle; connector_ gives
 * incoming messages to Accept, which expects exactly that layout, so the two change together.
 * Accept offers the end to registry_ first and to the frame's router second.
 */
#include "platform/content/interfaces/channel_associated_interfaces.h"

#include <string>
#include <utility>

#include "platform/content/interfaces/frame_interface_router.h"
#include "platform/content/pipes/pipe_message.h"
#include "platform/tasks/formats/pickle.h"
#include "platform/tasks/formats/pickle_reader.h"

namespace content {

// poster_ is declared before connector_, so it copies the pointer before connector_'s initializer
// moves it away.
ChannelAssociatedInterfaces::ChannelAssociatedInterfaces(MessagePipeHandle channel,
                                                         std::shared_ptr<tasks::TaskPoster> poster,
                                                         Frame* frame)
    : poster_(poster),
      frame_(frame),
      connector_(std::move(channel), Connector::SendPolicy::kSingleThreadedSend, std::move(poster),
                 "ChannelAssociatedInterfaces") {
  // A connector without a receiver takes messages and drops them, so this is set before any read
  // task can run.
  connector_.set_incoming_receiver(this);
}

void ChannelAssociatedInterfaces::GetInterface(std::string_view name, MessagePipeHandle handle) {
  tasks::Pickle request;
  if (!request.WriteString(name)) return;  // the end closes here
  PipeMessage message;
  message.payload.assign(request.data().begin(), request.data().end());
  message.handles.push_back(std::move(handle));
  // A channel whose other end is gone drops the request, and its end with it.
  static_cast<void>(connector_.Accept(&message));
}

bool ChannelAssociatedInterfaces::Accept(PipeMessage* message) {
  tasks::PickleReader reader(std::string_view(
      reinterpret_cast<const char*>(message->payload.data()), message->payload.size()));
  std::string name;
  if (!reader.ReadString(&name) || message->handles.size() != 1) return false;
  MessagePipeHandle end = std::move(message->handles.front());
  // An end that neither this side nor the frame serves closes here.
  if (registry_.TryBindInterface(name, &end) || frame_ == nullptr) return true;
  static_cast<void>(FrameInterfaceRouter::Route(frame_, name, std::move(end)));
  return true;
}

}  // namespace content
