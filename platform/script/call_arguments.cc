#include "platform/script/call_arguments.h"

#include <string>

#include "platform/script/script_dictionary.h"
#include "platform/script/string_conversion.h"

namespace script {

using v8::Local;
using v8::Value;

bool CallArguments::GetNextDictionary(ScriptDictionary* out) {
  ScriptDictionary dictionary(isolate_);
  if (!GetNext(&dictionary)) return false;
  *out = dictionary;
  return true;
}

std::vector<Local<Value>> CallArguments::GetRemaining() {
  std::vector<Local<Value>> remaining;
  while (!is_property_callback_ && cursor_ < function_info_->Length())
    remaining.push_back((*function_info_)[cursor_++]);
  return remaining;
}

void CallArguments::ThrowError() const {
  std::string message = insufficient_arguments_
                            ? "Missing argument at index " + std::to_string(cursor_ + 1)
                            : "Cannot convert the argument at index " + std::to_string(cursor_);
  if (failed_ != nullptr) {
    const std::string expected = failed_->expected(false);
    if (!expected.empty()) message += ": expected " + expected;
    const std::string& reason = FailureReasonSlot();
    if (!insufficient_arguments_ && failed_->gives_reason && !reason.empty())
      message += " (" + reason + ")";
  }
  ThrowTypeError(message);
}

std::string& CallArguments::FailureReasonSlot() {
  thread_local std::string slot;
  return slot;
}

void CallArguments::ThrowTypeError(std::string_view message) const {
  isolate_->ThrowException(v8::Exception::TypeError(StringToScript(isolate_, message)));
}

void CallArguments::ThrowErrorUnchecked(std::string_view message) const {
  isolate_->ThrowException(v8::Exception::Error(StringToScript(isolate_, message)));
}

void CallArguments::SkipAndThrowError() {
  Skip();
  ThrowError();
}

}  // namespace script
