/*
 * Both ways of making a buffer end in a string moved into it; Copy first duplicates the caller's
 * bytes, which may then go away.
 */
#include "platform/tasks/memory/shared_bytes.h"

namespace tasks {

std::shared_ptr<const SharedBytes> SharedBytes::TakeString(std::string bytes) {
  return std::make_shared<const SharedBytes>(std::move(bytes));
}

std::shared_ptr<const SharedBytes> SharedBytes::Copy(std::span<const uint8_t> bytes) {
  return std::make_shared<const SharedBytes>(
      std::string(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

}  // namespace tasks
