// LivenessReference: one counted reference to an observer's LivenessRecord. Copying adds a
// count, moving transfers it, destruction releases it. IsAlive is true while the observer
// exists; a null (default or moved-from) reference is never alive. Copies may live on any
// thread; the observer itself is only used on its own thread.
#pragma once

#include <utility>

#include "platform/tasks/callbacks/liveness_record.h"

namespace tasks {

class LivenessReference {
 public:
  LivenessReference() = default;
  // Takes over one count that the caller already added to `record`.
  static LivenessReference Adopt(LivenessRecord* record) { return LivenessReference(record); }

  LivenessReference(const LivenessReference& other) : record_(other.record_) {
    if (record_ != nullptr) record_->AddReference();
  }
  LivenessReference(LivenessReference&& other) noexcept
      : record_(std::exchange(other.record_, nullptr)) {}
  LivenessReference& operator=(LivenessReference other) noexcept {
    std::swap(record_, other.record_);
    return *this;
  }
  ~LivenessReference() {
    if (record_ != nullptr) record_->ReleaseReference();
  }

  [[nodiscard]] bool IsAlive() const { return record_ != nullptr && record_->IsAlive(); }
  [[nodiscard]] bool is_null() const { return record_ == nullptr; }
  [[nodiscard]] const LivenessRecord* record() const { return record_; }

 private:
  explicit LivenessReference(LivenessRecord* record) : record_(record) {}

  LivenessRecord* record_ = nullptr;
};

}  // namespace tasks
