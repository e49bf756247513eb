#include "platform/content/pipes/message_bytes.h"

#include <algorithm>
#include <cstring>

#include "platform/tasks/logging/check.h"

namespace content {

MessageBytes MessageBytes::Copy(std::span<const uint8_t> bytes) {
  if (bytes.empty()) return {};
  auto* data = static_cast<uint8_t*>(std::malloc(bytes.size()));
  TASKS_CHECK(data != nullptr);  // out of memory, as for any container
  std::memcpy(data, bytes.data(), bytes.size());
  return AdoptMalloced(data, bytes.size());
}

MessageBytes MessageBytes::AdoptMalloced(uint8_t* data, size_t size) {
  MessageBytes bytes;
  bytes.data_.reset(data);
  bytes.size_ = data == nullptr ? 0 : size;
  return bytes;
}

bool operator==(const MessageBytes& a, const MessageBytes& b) {
  return std::ranges::equal(a.span(), b.span());
}

}  // namespace content
