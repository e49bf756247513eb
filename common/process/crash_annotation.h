// CrashAnnotation: the record of one crash-report annotation, as the crash handler reads it:
// the handler's record header followed by the record's own value area. A record never moves
// once made (the handler keeps a pointer to it and to its key), so records live in containers
// that never relocate their elements. Main thread.
#pragma once

#include <cstddef>
#include <string>

#include "platform/crash/annotation_record.h"

namespace host {

// The longest key the store accepts.
inline constexpr size_t kCrashAnnotationMaxKeySize = 39;
// The most value bytes a record holds; longer values are cut.
inline constexpr size_t kCrashAnnotationValueSize = 20320;

template <size_t kValueSize>
struct CrashAnnotationRecord {
  CrashAnnotationRecord(const char* key, size_t key_size) {
    record.name = key;
    record.name_size = static_cast<uint32_t>(key_size);
    record.value = value_area;
  }
  CrashAnnotationRecord(const CrashAnnotationRecord&) = delete;
  CrashAnnotationRecord& operator=(const CrashAnnotationRecord&) = delete;

  crash::AnnotationRecord record;
  // Not cleared: only the first record.size bytes are ever read, and pages of it that no
  // value reaches then cost no memory.
  char value_area[kValueSize];
};

// A record of the dynamic store; `key` is the store's own copy of the key.
struct CrashAnnotation : CrashAnnotationRecord<kCrashAnnotationValueSize> {
  explicit CrashAnnotation(const std::string& key)
      : CrashAnnotationRecord(key.data(), key.size()) {}
};

}  // namespace host
