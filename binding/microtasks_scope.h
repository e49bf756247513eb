// MicrotasksScope: decides, for one entry into the engine, when pending microtasks run. While
// the engine's locking facility is active it runs a checkpoint at construction unless told to
// skip it, and nothing at destruction; while the facility is inactive it holds an engine
// microtasks scope of the given type for its whole life. A stack scope on the isolate's thread.
#pragma once

#include <v8.h>

#include <optional>

namespace host {

class MicrotasksScope {
 public:
  // Inline: every bound call opens one.
  MicrotasksScope(v8::Isolate* isolate, bool skip_checkpoint,
                  v8::MicrotasksScope::Type type = v8::MicrotasksScope::kRunMicrotasks) {
    if (v8::Locker::IsActive()) {
      if (!skip_checkpoint) isolate->PerformMicrotaskCheckpoint();
      return;
    }
    scope_.emplace(isolate, type);
  }
  MicrotasksScope(const MicrotasksScope&) = delete;
  MicrotasksScope& operator=(const MicrotasksScope&) = delete;
  ~MicrotasksScope() = default;

  [[nodiscard]] bool owns_engine_scope() const { return scope_.has_value(); }

 private:
  std::optional<v8::MicrotasksScope> scope_;
};

}  // namespace host
