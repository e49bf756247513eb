// AssociatedReceiver<Interface>: the serving end of an associated interface: the messages that
// arrive at its pipe end are decoded by the interface's Stub and run on `implementation`, in
// order, from tasks on the sequence it was bound on. When the calling end has closed and every
// earlier call ran, the receiver unbinds and runs its disconnect handler once. The owner keeps
// the implementation alive while bound (usually the receiver is its member); destroying the
// receiver closes the end. Use it on the sequence it is bound on.
//
// The Interface's `Stub::Accept(Interface*, PipeMessage*)` decodes and runs one call; a
// message it refuses (false) is dropped.
#pragma once

#include <memory>
#include <utility>

#include "platform/content/interfaces/associated_connector.h"
#include "platform/content/interfaces/connector.h"
#include "platform/content/pipes/message_pipe_handle.h"
#include "platform/content/pipes/message_receiver.h"
#include "platform/tasks/callbacks/bind.h"
#include "platform/tasks/callbacks/run_once_callback.h"
#include "platform/tasks/callbacks/weak_pointer_factory.h"
#include "platform/tasks/loop/task_poster.h"

namespace content {

template <typename Interface>
class AssociatedReceiver final : private MessageReceiver {
 public:
  explicit AssociatedReceiver(Interface* implementation) : implementation_(implementation) {}
  AssociatedReceiver(const AssociatedReceiver&) = delete;
  AssociatedReceiver& operator=(const AssociatedReceiver&) = delete;
  ~AssociatedReceiver() override = default;

  // With no valid end or no poster the receiver stays unbound (the end closes).
  void Bind(MessagePipeHandle handle, std::shared_ptr<tasks::TaskPoster> poster) {
    reset();
    connector_ = MakeAssociatedConnector(std::move(handle), std::move(poster), Interface::kName);
    if (connector_ == nullptr) return;
    connector_->set_incoming_receiver(this);
    connector_->set_connection_error_handler(
        tasks::BindRunOnce(&AssociatedReceiver::OnDisconnected, weak_factory_.GetWeakPointer()));
  }

  [[nodiscard]] bool is_bound() const { return connector_ != nullptr; }
  void set_disconnect_handler(tasks::RunOnceClosure handler) {
    disconnect_handler_ = std::move(handler);
  }
  // Closes the end; the disconnect handler does not run.
  void reset() {
    connector_.reset();
    weak_factory_.InvalidateWeakPointers();
  }

 private:
  bool Accept(PipeMessage* message) override {
    return Interface::Stub::Accept(implementation_, message);
  }

  void OnDisconnected() {
    connector_.reset();
    if (disconnect_handler_) std::exchange(disconnect_handler_, nullptr).Run();  // may end us
  }

  Interface* const implementation_;
  std::unique_ptr<Connector> connector_;
  tasks::RunOnceClosure disconnect_handler_;
  tasks::WeakPointerFactory<AssociatedReceiver> weak_factory_{this};
};

}  // namespace content
