// PersistentHandle: a strong global handle to a script value together with its isolate, for
// keeping a value beyond a handle scope. Copies own their own global handle to the same value
// (copying needs an open handle scope); there is no move, a move is a copy. Isolate's thread
// only.
#pragma once

#include <v8.h>

namespace host {

class PersistentHandle {
 public:
  PersistentHandle() = default;
  // An empty `value` gives an empty handle that keeps `isolate`.
  PersistentHandle(v8::Isolate* isolate, v8::Local<v8::Value> value);
  PersistentHandle(const PersistentHandle& other);
  PersistentHandle& operator=(const PersistentHandle& other);
  ~PersistentHandle() { Reset(); }

  // Disposes the global handle, if any; the isolate is kept.
  void Reset() { handle_.Reset(); }

  [[nodiscard]] bool IsEmpty() const { return handle_.IsEmpty(); }
  [[nodiscard]] v8::Isolate* isolate() const { return isolate_; }
  // The value in the current handle scope; empty for an empty handle.
  [[nodiscard]] v8::Local<v8::Value> Get() const;

 private:
  v8::Isolate* isolate_ = nullptr;
  v8::Global<v8::Value> handle_;
};

}  // namespace host
