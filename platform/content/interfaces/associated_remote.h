// AssociatedRemote<Interface>: the calling end of an associated interface: calls made on it are
// encoded by the interface's Proxy and written, in order, into its pipe end, which a Connector
// serves on the sequence it was bound on. Resetting or destroying it destroys the proxy first,
// then closes the end; the other side still receives every call made before. Use it on the
// sequence it is bound on.
//
// An Interface names itself (`static constexpr char kName[]`) and has a `Proxy`, a subclass of
// it made from the Connector it sends through.
#pragma once

#include <memory>
#include <utility>

#include "platform/content/interfaces/associated_connector.h"
#include "platform/content/interfaces/connector.h"
#include "platform/content/pipes/message_pipe.h"
#include "platform/content/pipes/message_pipe_handle.h"
#include "platform/tasks/loop/task_poster.h"

namespace content {

template <typename Interface>
class AssociatedRemote {
 public:
  AssociatedRemote() = default;
  AssociatedRemote(const AssociatedRemote&) = delete;
  AssociatedRemote& operator=(const AssociatedRemote&) = delete;
  ~AssociatedRemote() { reset(); }

  // Binds to `handle`, served on `poster`; with no valid end or no poster the remote is left
  // empty (unbound), as after reset.
  void Bind(MessagePipeHandle handle, std::shared_ptr<tasks::TaskPoster> poster) {
    reset();
    connector_ = MakeAssociatedConnector(std::move(handle), std::move(poster), Interface::kName);
    if (connector_ == nullptr) return;
    proxy_ = std::make_unique<typename Interface::Proxy>(connector_.get());
  }

  // Binds to one end of a new pipe and returns the other, for the side that serves the
  // interface.
  [[nodiscard]] MessagePipeHandle BindNewEndpointAndPassReceiver(
      std::shared_ptr<tasks::TaskPoster> poster) {
    auto [mine, theirs] = MessagePipe::Create();
    Bind(std::move(mine), std::move(poster));
    return std::move(theirs);
  }

  [[nodiscard]] bool is_bound() const { return proxy_ != nullptr; }
  // Null while unbound.
  [[nodiscard]] Interface* get() const { return proxy_.get(); }
  Interface* operator->() const { return proxy_.get(); }

  void reset() {
    proxy_.reset();
    connector_.reset();
  }

 private:
  std::unique_ptr<Connector> connector_;
  std::unique_ptr<typename Interface::Proxy> proxy_;
};

}  // namespace content
