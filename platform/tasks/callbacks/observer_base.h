// ObserverBase: base of observers that join observer lists. It owns a LivenessRecord and
// marks it dead when it is destroyed, so every LivenessReference taken from it tests invalid
// from then on. A copy is a new observer with a record of its own. Use on the observer's
// thread; the references may be released anywhere.
#pragma once

#include "platform/tasks/callbacks/liveness_record.h"
#include "platform/tasks/callbacks/liveness_reference.h"

namespace tasks {

class ObserverBase {
 public:
  ObserverBase() : record_(new LivenessRecord()) {}
  ObserverBase(const ObserverBase&) : ObserverBase() {}
  ObserverBase& operator=(const ObserverBase&) { return *this; }

  [[nodiscard]] LivenessReference GetLivenessReference() const {
    record_->AddReference();
    return LivenessReference::Adopt(record_);
  }

 protected:
  ~ObserverBase() {
    record_->MarkDead();
    record_->ReleaseReference();
  }

 private:
  LivenessRecord* const record_;
};

}  // namespace tasks
