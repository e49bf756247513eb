// PendingBinding<Interface>: the binding end of a connection that is not yet bound to an
// implementation. Move-only; calls sent meanwhile wait for the InterfaceBinding that binds it.
// Destroying it unbound closes the end (waiting calls are dropped), which the caller observes.
#pragma once

#include <memory>
#include <utility>

#include "platform/content/interfaces/endpoint_link.h"

namespace content {

template <typename Interface>
class PendingBinding {
 public:
  PendingBinding() = default;
  explicit PendingBinding(std::shared_ptr<EndpointLink> link) : link_(std::move(link)) {}
  PendingBinding(PendingBinding&&) noexcept = default;
  PendingBinding& operator=(PendingBinding&& other) noexcept {
    Reset();
    link_ = std::move(other.link_);
    return *this;
  }
  ~PendingBinding() { Reset(); }

  [[nodiscard]] bool is_valid() const { return link_ != nullptr; }
  void Reset() {
    if (link_) std::exchange(link_, nullptr)->Close(EndpointLink::Side::kBinding);
  }
  [[nodiscard]] std::shared_ptr<EndpointLink> TakeLink() { return std::move(link_); }

 private:
  std::shared_ptr<EndpointLink> link_;
};

}  // namespace content
