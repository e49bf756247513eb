#include "platform/content/loading/response_headers.h"

namespace content {

void ResponseHeaders::SetHeader(std::string_view name, std::string_view value) {
  const std::lock_guard lock(mutex_);
  headers_.SetHeader(name, value);
}

std::optional<std::string> ResponseHeaders::GetHeader(std::string_view name) const {
  const std::lock_guard lock(mutex_);
  return headers_.GetHeader(name);
}

HeaderList ResponseHeaders::Snapshot() const {
  const std::lock_guard lock(mutex_);
  return headers_;
}

}  // namespace content
