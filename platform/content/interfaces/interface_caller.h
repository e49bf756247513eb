// InterfaceCaller<Interface>: the bound caller end of a connection. Calls made through it run
// on the implementation, on the binding end's sequence, in the order they were made; calls
// after the binding end closed are dropped. Bind, call and reset it on one sequence, where its
// disconnect handler runs. Destroying it closes the end.
#pragma once

#include <memory>
#include <tuple>
#include <type_traits>
#include <utility>

#include "platform/content/interfaces/endpoint_link.h"
#include "platform/content/interfaces/pending_caller.h"
#include "platform/tasks/callbacks/bind.h"
#include "platform/tasks/logging/check.h"
#include "platform/tasks/logging/source_location.h"
#include "platform/tasks/loop/current_thread.h"

namespace content {

template <typename Interface>
class InterfaceCaller {
 public:
  InterfaceCaller() = default;
  explicit InterfaceCaller(PendingCaller<Interface> pending) { Bind(std::move(pending)); }
  InterfaceCaller(const InterfaceCaller&) = delete;
  InterfaceCaller& operator=(const InterfaceCaller&) = delete;
  ~InterfaceCaller() { Reset(); }

  // Binds on the calling sequence; needs a valid end and a sequence or message loop.
  void Bind(PendingCaller<Interface> pending) {
    TASKS_CHECK(!link_ && pending.is_valid());
    link_ = pending.TakeLink();
    link_->Bind(EndpointLink::Side::kCaller, nullptr, tasks::CurrentThread::GetTaskPoster());
  }
  [[nodiscard]] bool is_bound() const { return link_ != nullptr; }
  void Reset() {
    if (link_) std::exchange(link_, nullptr)->Close(EndpointLink::Side::kCaller);
  }
  // Runs once the binding end has closed (at once, posted, if it already has).
  void set_disconnect_handler(tasks::RunOnceClosure handler) {
    TASKS_CHECK(link_);
    link_->SetDisconnectHandler(EndpointLink::Side::kCaller, std::move(handler));
  }

  // Sends `method` with `arguments`, which are moved into the call.
  template <typename... Parameters, typename... Arguments>
  void Send(const tasks::SourceLocation& from, void (Interface::*method)(Parameters...),
            Arguments&&... arguments) {
    TASKS_CHECK(link_);
    auto call = [method, bound = std::make_tuple(std::decay_t<Arguments>(
                             std::forward<Arguments>(arguments))...)](void* target) mutable {
      std::apply(
          [&](auto&... values) {
            (static_cast<Interface*>(target)->*method)(std::move(values)...);
          },
          bound);
    };
    link_->SendCall(from, tasks::BindRunOnce(std::move(call)));
  }

 private:
  std::shared_ptr<EndpointLink> link_;
};

}  // namespace content
