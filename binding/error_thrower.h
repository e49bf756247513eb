// ErrorThrower: throws script errors on an isolate on behalf of native code that runs for a
// script. A copyable value of one word; keep it by value. Nothing is thrown while the engine
// is terminating execution. Only on the isolate's thread, inside the engine.
#pragma once

#include <v8.h>

#include <string_view>

namespace host {

class ErrorThrower {
 public:
  explicit ErrorThrower(v8::Isolate* isolate) : isolate_(isolate) {}
  // The isolate current on the calling thread at construction.
  ErrorThrower() : isolate_(v8::Isolate::GetCurrent()) {}

  void ThrowError(std::string_view message) const;
  void ThrowTypeError(std::string_view message) const;

  [[nodiscard]] v8::Isolate* isolate() const { return isolate_; }

 private:
  v8::Isolate* isolate_;
};

}  // namespace host
