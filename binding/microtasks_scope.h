// MicrotasksScope: decides, for one entry into the engine, when pending microtasks run. While
// the engine's locking facility is active it runs a checkpoint at construction unless told to
// skip it, and nothing at destruction; while the facility is inactive it holds an engine
// microtasks scope of the given type for its whole life. A stack scope on the isolate's thread.
#pragma once

#include <v8.h>

#include <atomic>
#include <optional>

namespace host {

class MicrotasksScope {
 public:
  // Whether the scope runs a checkpoint as it opens, while the locking facility is active.
  enum class Checkpoint { kRun, kSkip };

  // Inline: every bound call opens one.
  MicrotasksScope(v8::Isolate* isolate, Checkpoint checkpoint,
                  v8::MicrotasksScope::Type type = v8::MicrotasksScope::kRunMicrotasks) {
    if (LockingActive()) {
      if (checkpoint == Checkpoint::kRun) isolate->PerformMicrotaskCheckpoint();
      return;
    }
    scope_.emplace(isolate, type);
  }
  MicrotasksScope(const MicrotasksScope&) = delete;
  MicrotasksScope& operator=(const MicrotasksScope&) = delete;
  ~MicrotasksScope() = default;

  [[nodiscard]] bool owns_engine_scope() const { return scope_.has_value(); }

 private:
  // The facility never turns off once a locker was used, so a yes is kept and asked no more.
  static bool LockingActive() {
    static std::atomic<bool> active{false};
    if (active.load(std::memory_order_relaxed)) return true;
    if (!v8::Locker::IsActive()) return false;
    active.store(true, std::memory_order_relaxed);
    return true;
  }

  std::optional<v8::MicrotasksScope> scope_;
};

}  // namespace host
