// CallArguments: the record of one script call into native code, built on the stack of a call
// handler from the engine's call information. It hands out the arguments in order through a
// cursor and raises the errors of a call. It owns nothing and lives for one call, on the
// isolate's thread. A record made for a property accessor has no arguments to hand out.
#pragma once

#include <v8.h>

#include <cmath>
#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/script/value_converter.h"

namespace script {

class ScriptDictionary;

// What the argument-conversion error can say of a failed conversion to one type.
struct ConversionFailureWords {
  std::string (*expected)(bool many);
  bool gives_reason;
};
template <typename T>
inline constexpr ConversionFailureWords kConversionFailureWords{&ExpectedOf<T>,
                                                                ExplainsConversionFailure<T>};

class CallArguments {
 public:
  explicit CallArguments(const v8::FunctionCallbackInfo<v8::Value>& info)
      : isolate_(info.GetIsolate()), function_info_(&info) {}
  explicit CallArguments(const v8::PropertyCallbackInfo<v8::Value>& info)
      : isolate_(info.GetIsolate()), property_info_(&info), is_property_callback_(true) {}
  CallArguments(const CallArguments&) = delete;
  CallArguments& operator=(const CallArguments&) = delete;

  [[nodiscard]] v8::Isolate* isolate() const { return isolate_; }
  [[nodiscard]] int cursor() const { return cursor_; }
  [[nodiscard]] bool insufficient_arguments() const { return insufficient_arguments_; }
  [[nodiscard]] bool is_property_callback() const { return is_property_callback_; }
  [[nodiscard]] int Length() const { return is_property_callback_ ? 0 : function_info_->Length(); }

  // Advances past the argument at the cursor, if there is one.
  void Skip() {
    if (!is_property_callback_ && cursor_ < function_info_->Length()) ++cursor_;
  }

  // Consuming fetch: takes the argument at the cursor, advances and converts it. With no
  // argument left it sets the insufficient-arguments flag. The cursor stays advanced when the
  // conversion fails.
  template <typename T>
  [[nodiscard]] bool GetNext(T* out) {
    if (is_property_callback_ || cursor_ >= function_info_->Length()) {
      insufficient_arguments_ = true;
      failed_ = &kConversionFailureWords<T>;
      return false;
    }
    const v8::Local<v8::Value> value = (*function_info_)[cursor_++];
    return Convert(value, out);
  }

  // The argument at the cursor without advancing; empty when none is left.
  [[nodiscard]] v8::Local<v8::Value> Peek() const {
    if (is_property_callback_ || cursor_ >= function_info_->Length()) return {};
    return (*function_info_)[cursor_];
  }

  // Peeking fetch: converts the argument at the cursor and advances only on success.
  template <typename T>
  [[nodiscard]] bool PeekNext(T* out) {
    const v8::Local<v8::Value> value = Peek();
    if (value.IsEmpty() || !Convert(value, out)) return false;
    Skip();
    return true;
  }

  // The consuming fetch of a dictionary: on failure `out` is left as it was.
  [[nodiscard]] bool GetNextDictionary(ScriptDictionary* out);

  // All call arguments from the cursor on, in order.
  [[nodiscard]] std::vector<v8::Local<v8::Value>> GetRemaining();

  [[nodiscard]] v8::Local<v8::Object> GetHolder() const {
    return is_property_callback_ ? property_info_->Holder() : function_info_->Holder();
  }
  [[nodiscard]] v8::Local<v8::Object> GetThis() const {
    return is_property_callback_ ? property_info_->This() : function_info_->This();
  }
  [[nodiscard]] v8::Local<v8::Value> GetData() const {
    return is_property_callback_ ? property_info_->Data() : function_info_->Data();
  }
  [[nodiscard]] bool IsConstructCall() const {
    return !is_property_callback_ && function_info_->IsConstructCall();
  }

  // Numbers and booleans go straight into the return slot, which keeps small integers free
  // of any allocation.
  template <typename T>
  void Return(const T& value) {
    if constexpr (std::is_same_v<T, double>) {
      // Integral numbers (other than -0) are stored as small integers, with no engine call.
      if (value >= INT32_MIN && value <= INT32_MAX) {
        const auto small = static_cast<int32_t>(value);
        if (small == value && (small != 0 || !std::signbit(value))) {
          SetPrimitive(small);
          return;
        }
      }
      SetPrimitive(value);
    } else if constexpr (std::is_same_v<T, bool> || std::is_same_v<T, int32_t> ||
                         std::is_same_v<T, uint32_t>) {
      SetPrimitive(value);
    } else {
      SetReturnValue(ValueConverter<T>::ToScript(isolate_, value));
    }
  }
  // An empty value leaves the default, undefined.
  void SetReturnValue(v8::Local<v8::Value> value) {
    if (value.IsEmpty()) return;
    if (is_property_callback_) {
      property_info_->GetReturnValue().Set(value);
    } else {
      function_info_->GetReturnValue().Set(value);
    }
  }

  // The argument-conversion error: a TypeError that names the argument at the cursor (index 0
  // is the receiver, script arguments count from 1), or says it is missing when the
  // insufficient-arguments flag is set; then, after a failed fetch, what its converter
  // expects and why it refused the value, as far as the converter says.
  void ThrowError() const {
    ThrowConversionError(isolate_, cursor_, insufficient_arguments_, failed_);
  }
  // A TypeError with the given message.
  void ThrowTypeError(std::string_view message) const { ThrowTypeErrorOn(isolate_, message); }
  // A plain Error with the given message, thrown even while the engine is terminating.
  void ThrowErrorUnchecked(std::string_view message) const;
  // Skip, then the argument-conversion error: the record then stands as after a failed
  // consuming fetch.
  void SkipAndThrowError();

 private:
  // Converts; a failure records what its converter can say. A reason waits in a slot of the
  // thread, so that a successful call carries nothing for it.
  template <typename T>
  bool Convert(v8::Local<v8::Value> value, T* out) {
    if constexpr (ExplainsConversionFailure<T>) {
      if (ValueConverter<T>::FromScript(isolate_, value, out, &FailureReasonSlot())) return true;
    } else {
      if (ValueConverter<T>::FromScript(isolate_, value, out)) return true;
    }
    failed_ = &kConversionFailureWords<T>;
    return false;
  }
  static std::string& FailureReasonSlot();
  // The throws out of line take copies of the fields rather than the record, so that a
  // dispatch's record never escapes and the compiler can keep it in registers.
  static void ThrowConversionError(v8::Isolate* isolate, int cursor, bool insufficient_arguments,
                                   const ConversionFailureWords* failed);
  static void ThrowTypeErrorOn(v8::Isolate* isolate, std::string_view message);

  template <typename T>
  void SetPrimitive(T value) {
    if (is_property_callback_) {
      property_info_->GetReturnValue().Set(value);
    } else {
      function_info_->GetReturnValue().Set(value);
    }
  }

  v8::Isolate* isolate_;
  const v8::FunctionCallbackInfo<v8::Value>* function_info_ = nullptr;
  const v8::PropertyCallbackInfo<v8::Value>* property_info_ = nullptr;
  int cursor_ = 0;
  bool insufficient_arguments_ = false;
  bool is_property_callback_ = false;
  // The words of the latest failed fetch's converter; null before any.
  const ConversionFailureWords* failed_ = nullptr;
};

}  // namespace script
