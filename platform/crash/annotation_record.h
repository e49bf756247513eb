// AnnotationRecord: one named annotation that a crash report carries. The owner keeps the
// record, its name and its value bytes in place for the life of the process once the record
// has been published, because the crash handler reads them when the process dies. The crash
// handler reads `size` and `link` from a signal handler, so both are lock-free atomics;
// `name`, `name_size` and `value` are set before the record is first published and never
// change after.
#pragma once

#include <atomic>
#include <cstdint>

namespace crash {

inline constexpr uint16_t kAnnotationTypeText = 1;

struct AnnotationRecord {
  // The list link, owned by the annotation list; null until the record is first published.
  std::atomic<AnnotationRecord*> link{nullptr};
  const char* name = nullptr;
  char* value = nullptr;
  // Number of valid value bytes; 0 means not set.
  std::atomic<uint32_t> size{0};
  uint16_t type = kAnnotationTypeText;
  // The name's length: names may hold any bytes, NUL included.
  uint32_t name_size = 0;
};

static_assert(std::atomic<AnnotationRecord*>::is_always_lock_free);
static_assert(std::atomic<uint32_t>::is_always_lock_free);

}  // namespace crash
