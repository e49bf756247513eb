// LivenessRecord: a heap record shared between an ObserverBase and the references that lists
// hold to it. It carries an atomic reference count (first member) and an alive flag that the
// observer clears when it is destroyed; the last released reference frees it, on any thread.
// Obtain references through ObserverBase::GetLivenessReference, never create records directly.
#pragma once

#include <atomic>

namespace tasks {

class LivenessRecord {
 public:
  LivenessRecord() = default;
  LivenessRecord(const LivenessRecord&) = delete;
  LivenessRecord& operator=(const LivenessRecord&) = delete;

  void AddReference() { count_.fetch_add(1, std::memory_order_relaxed); }
  // Frees the record when this was the last reference.
  void ReleaseReference() {
    if (count_.fetch_sub(1, std::memory_order_acq_rel) == 1) delete this;
  }

  [[nodiscard]] bool IsAlive() const { return alive_.load(std::memory_order_acquire); }
  void MarkDead() { alive_.store(false, std::memory_order_release); }

 private:
  ~LivenessRecord() = default;

  std::atomic<int> count_{1};
  std::atomic<bool> alive_{true};
};

}  // namespace tasks
