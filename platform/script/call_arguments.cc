/*
 * Builds the out-of-line results of a call record: the dictionary fetch, the leftover arguments
 * and the throws. A conversion error is pieced together from the cursor, the missing-argument
 * flag, the failed converter's words and a reason left in a per-thread slot.
 */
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
  // The accessor test must come first, since function_info_ is null there.
  while (!is_property_callback_ && cursor_ < function_info_->Length())
    remaining.push_back((*function_info_)[cursor_++]);
  return remaining;
}

void CallArguments::ThrowConversionError(v8::Isolate* isolate, int cursor,
                                         bool insufficient_arguments,
                                         const ConversionFailureWords* failed) {
  // A failed consuming fetch has already advanced the cursor, a missing argument has not: for the
  // second argument, cursors 2 and 1 both give index 2.
  std::string message = insufficient_arguments
                            ? "Missing argument at index " + std::to_string(cursor + 1)
                            : "Cannot convert the argument at index " + std::to_string(cursor);
  if (failed != nullptr) {
    const std::string expected = failed->expected(false);
    if (!expected.empty()) message += ": expected " + expected;
    const std::string& reason = FailureReasonSlot();
    // The slot outlives calls and may hold an earlier failure's text, so it counts only when a
    // reason-giving converter has run.
    if (!insufficient_arguments && failed->gives_reason && !reason.empty())
      message += " (" + reason + ")";
  }
  ThrowTypeErrorOn(isolate, message);
}

std::string& CallArguments::FailureReasonSlot() {
  thread_local std::string slot;
  return slot;
}

void CallArguments::ThrowTypeErrorOn(v8::Isolate* isolate, std::string_view message) {
  isolate->ThrowException(v8::Exception::TypeError(StringToScript(isolate, message)));
}

void CallArguments::ThrowErrorUnchecked(std::string_view message) const {
  isolate_->ThrowException(v8::Exception::Error(StringToScript(isolate_, message)));
}

// After a refused peek at cursor 0, skipping makes the error name index 1.
void CallArguments::SkipAndThrowError() {
  Skip();
  ThrowError();
}

}  // namespace script
