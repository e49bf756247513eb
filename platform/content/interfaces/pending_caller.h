// PendingCaller<Interface>: the caller end of a connection that is not yet bound to a
// sequence. Move-only; hand it to whoever will send the calls, who binds it with an
// InterfaceCaller. Destroying it unbound closes the end, which the binding end observes.
#pragma once

#include <memory>
#include <utility>

#include "platform/content/interfaces/endpoint_link.h"

namespace content {

template <typename Interface>
class PendingCaller {
 public:
  PendingCaller() = default;
  explicit PendingCaller(std::shared_ptr<EndpointLink> link) : link_(std::move(link)) {}
  PendingCaller(PendingCaller&&) noexcept = default;
  PendingCaller& operator=(PendingCaller&& other) noexcept {
    Reset();
    link_ = std::move(other.link_);
    return *this;
  }
  ~PendingCaller() { Reset(); }

  [[nodiscard]] bool is_valid() const { return link_ != nullptr; }
  void Reset() {
    if (link_) std::exchange(link_, nullptr)->Close(EndpointLink::Side::kCaller);
  }
  [[nodiscard]] std::shared_ptr<EndpointLink> TakeLink() { return std::move(link_); }

 private:
  std::shared_ptr<EndpointLink> link_;
};

}  // namespace content
