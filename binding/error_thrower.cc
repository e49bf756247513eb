/*
 * Turns native messages into script exceptions: both public methods share one helper and differ
 * only in the engine constructor they pass, so the termination check covers both kinds of error.
 */
#include "binding/error_thrower.h"

#include "platform/script/string_conversion.h"

namespace host {

namespace {

void Throw(v8::Isolate* isolate, std::string_view message,
           v8::Local<v8::Value> (*make_error)(v8::Local<v8::String>)) {
  const v8::Local<v8::Value> error = make_error(script::StringToScript(isolate, message));
  // Tested after the error is made, so a termination that set in meanwhile counts too.
  if (isolate->IsExecutionTerminating()) return;
  isolate->ThrowException(error);
}

}  // namespace

void ErrorThrower::ThrowError(std::string_view message) const {
  Throw(isolate_, message, &v8::Exception::Error);
}

void ErrorThrower::ThrowTypeError(std::string_view message) const {
  Throw(isolate_, message, &v8::Exception::TypeError);
}

}  // namespace host
