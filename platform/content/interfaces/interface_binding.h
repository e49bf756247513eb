// InterfaceBinding<Interface>: the bound binding end of a connection: calls sent through the
// caller end run on `implementation`, which the owner keeps alive while the binding is bound
// (usually the binding is its member). Bind, reset and destroy it on the one sequence where
// the calls and the disconnect handler run. Destroying it closes the end.
#pragma once

#include <memory>
#include <utility>

#include "platform/content/interfaces/endpoint_link.h"
#include "platform/content/interfaces/pending_binding.h"
#include "platform/tasks/logging/check.h"
#include "platform/tasks/loop/current_thread.h"

namespace content {

template <typename Interface>
class InterfaceBinding {
 public:
  explicit InterfaceBinding(Interface* implementation) : implementation_(implementation) {}
  InterfaceBinding(const InterfaceBinding&) = delete;
  InterfaceBinding& operator=(const InterfaceBinding&) = delete;
  ~InterfaceBinding() { Reset(); }

  // Binds on the calling sequence; calls that waited for the binding are delivered now.
  void Bind(PendingBinding<Interface> pending) {
    TASKS_CHECK(!link_ && pending.is_valid());
    link_ = pending.TakeLink();
    link_->Bind(EndpointLink::Side::kBinding, implementation_,
                tasks::CurrentThread::GetTaskPoster());
  }
  [[nodiscard]] bool is_bound() const { return link_ != nullptr; }
  void Reset() {
    if (link_) std::exchange(link_, nullptr)->Close(EndpointLink::Side::kBinding);
  }
  // Runs once the caller end has closed (posted at once if it already has).
  void set_disconnect_handler(tasks::RunOnceClosure handler) {
    TASKS_CHECK(link_);
    link_->SetDisconnectHandler(EndpointLink::Side::kBinding, std::move(handler));
  }

 private:
  Interface* const implementation_;
  std::shared_ptr<EndpointLink> link_;
};

}  // namespace content
