// RefCountedGlobal: a script value kept alive behind one shared, atomically counted record, so
// that closures holding it can be copied, moved between threads and destroyed anywhere. The
// last release disposes the engine handle: at once when the engine's locking facility is
// inactive or on the main thread, otherwise in a task posted to the main thread.
// Create, IsValid and NewHandle run on the thread that owns the isolate.
#pragma once

#include <v8.h>

namespace host {

class RefCountedGlobal {
 public:
  RefCountedGlobal() = default;
  // An empty `value` gives a handle whose IsValid is false.
  [[nodiscard]] static RefCountedGlobal Create(v8::Isolate* isolate, v8::Local<v8::Value> value);

  RefCountedGlobal(const RefCountedGlobal& other);
  RefCountedGlobal& operator=(const RefCountedGlobal& other);
  RefCountedGlobal(RefCountedGlobal&& other) noexcept;
  RefCountedGlobal& operator=(RefCountedGlobal&& other) noexcept;
  ~RefCountedGlobal();

  // True when there is a record and it holds a value.
  [[nodiscard]] bool IsValid() const;
  // The value in the current handle scope, or an empty handle when there is none. Only on a
  // handle that has a record.
  [[nodiscard]] v8::Local<v8::Value> NewHandle(v8::Isolate* isolate) const;

 private:
  class Record;

  explicit RefCountedGlobal(Record* record);
  void Release();

  Record* record_ = nullptr;
};

}  // namespace host
