// ValueConverter<T>: strict conversion of one native type to and from script values.
//   static bool FromScript(v8::Isolate*, v8::Local<v8::Value>, T* out);
//   static v8::Local<v8::Value> ToScript(v8::Isolate*, const T&);  // may be empty
// FromScript accepts only values of the matching script type (a number is not a text, a text
// is not a boolean, a fractional number is not an integer) and leaves `out` untouched when it
// fails. Converters run on the isolate's thread inside a handle scope. Other layers add
// specialisations for their own types.
// For the argument-conversion error a converter may also say what it accepts, as
//   static constexpr ExpectedKind kExpected{"a number", "numbers"};
// or, when that is made from other converters' words, as
//   static std::string Expected(bool many);
// and why a conversion failed, through a fourth FromScript parameter `std::string* why`
// (default null) that it sets on every failure, empty when it has nothing to add. Both are
// read on the failure path only.
#pragma once

#include <v8.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

#include "platform/script/string_conversion.h"

namespace script {

template <typename T, typename Enable = void>
struct ValueConverter;

// What a converter accepts: one value ("an accelerator") and several ("accelerators").
struct ExpectedKind {
  std::string_view one;
  std::string_view many;
};

// The words for what T's converter accepts; empty when it says nothing.
template <typename T>
[[nodiscard]] std::string ExpectedOf(bool many = false) {
  using Converter = ValueConverter<T>;
  if constexpr (requires { Converter::Expected(many); }) {
    return Converter::Expected(many);
  } else if constexpr (requires { Converter::kExpected; }) {
    return std::string(many ? Converter::kExpected.many : Converter::kExpected.one);
  } else {
    return {};
  }
}

// Whether T's converter can say why a conversion failed.
template <typename T>
concept ExplainsConversionFailure = requires(v8::Isolate* isolate, v8::Local<v8::Value> value,
                                             T* out, std::string* why) {
  ValueConverter<T>::FromScript(isolate, value, out, why);
};

// FromScript that leaves in `why` (not null) the converter's reason for a failure, or empties
// it when the converter gives none.
template <typename T>
[[nodiscard]] bool ConvertFromScript(v8::Isolate* isolate, v8::Local<v8::Value> value, T* out,
                                     std::string* why) {
  if constexpr (ExplainsConversionFailure<T>) {
    return ValueConverter<T>::FromScript(isolate, value, out, why);
  } else {
    if (ValueConverter<T>::FromScript(isolate, value, out)) return true;
    why->clear();
    return false;
  }
}

template <>
struct ValueConverter<bool> {
  static constexpr ExpectedKind kExpected{"a boolean", "booleans"};
  static bool FromScript(v8::Isolate*, v8::Local<v8::Value> value, bool* out) {
    if (!value->IsBoolean()) return false;
    *out = value.As<v8::Boolean>()->Value();
    return true;
  }
  static v8::Local<v8::Value> ToScript(v8::Isolate* isolate, bool value) {
    return v8::Boolean::New(isolate, value);
  }
};

template <>
struct ValueConverter<int32_t> {
  static constexpr ExpectedKind kExpected{"a 32-bit integer", "32-bit integers"};
  static bool FromScript(v8::Isolate*, v8::Local<v8::Value> value, int32_t* out) {
    if (!value->IsInt32()) return false;
    *out = value.As<v8::Int32>()->Value();
    return true;
  }
  static v8::Local<v8::Value> ToScript(v8::Isolate* isolate, int32_t value) {
    return v8::Integer::New(isolate, value);
  }
};

template <>
struct ValueConverter<uint32_t> {
  static constexpr ExpectedKind kExpected{"a non-negative 32-bit integer",
                                          "non-negative 32-bit integers"};
  static bool FromScript(v8::Isolate*, v8::Local<v8::Value> value, uint32_t* out) {
    if (!value->IsUint32()) return false;
    *out = value.As<v8::Uint32>()->Value();
    return true;
  }
  static v8::Local<v8::Value> ToScript(v8::Isolate* isolate, uint32_t value) {
    return v8::Integer::NewFromUnsigned(isolate, value);
  }
};

template <>
struct ValueConverter<int64_t> {
  static constexpr ExpectedKind kExpected{"an integer", "integers"};
  // Integral numbers within the range that a double holds exactly.
  static bool FromScript(v8::Isolate*, v8::Local<v8::Value> value, int64_t* out) {
    if (!value->IsNumber()) return false;
    const double number = value.As<v8::Number>()->Value();
    constexpr double kLimit = 9007199254740992.0;  // 2^53
    if (!(std::trunc(number) == number && std::fabs(number) <= kLimit)) return false;
    *out = static_cast<int64_t>(number);
    return true;
  }
  static v8::Local<v8::Value> ToScript(v8::Isolate* isolate, int64_t value) {
    return v8::Number::New(isolate, static_cast<double>(value));
  }
};

template <>
struct ValueConverter<double> {
  static constexpr ExpectedKind kExpected{"a number", "numbers"};
  static bool FromScript(v8::Isolate*, v8::Local<v8::Value> value, double* out) {
    if (!value->IsNumber()) return false;
    *out = value.As<v8::Number>()->Value();
    return true;
  }
  static v8::Local<v8::Value> ToScript(v8::Isolate* isolate, double value) {
    return v8::Number::New(isolate, value);
  }
};

template <>
struct ValueConverter<float> {
  static constexpr ExpectedKind kExpected{"a number", "numbers"};
  static bool FromScript(v8::Isolate*, v8::Local<v8::Value> value, float* out) {
    if (!value->IsNumber()) return false;
    const double number = value.As<v8::Number>()->Value();
    // Beyond the float range the cast is undefined; such numbers become infinities.
    if (std::fabs(number) > std::numeric_limits<float>::max()) {
      constexpr float kInfinity = std::numeric_limits<float>::infinity();
      *out = number > 0 ? kInfinity : -kInfinity;
      return true;
    }
    *out = static_cast<float>(number);
    return true;
  }
  static v8::Local<v8::Value> ToScript(v8::Isolate* isolate, float value) {
    return v8::Number::New(isolate, value);
  }
};

template <>
struct ValueConverter<std::string> {
  static constexpr ExpectedKind kExpected{"a text", "texts"};
  static bool FromScript(v8::Isolate* isolate, v8::Local<v8::Value> value, std::string* out) {
    return ScriptStringToUtf8(isolate, value, out);
  }
  static v8::Local<v8::Value> ToScript(v8::Isolate* isolate, const std::string& value) {
    return StringToScript(isolate, value);
  }
};

template <>
struct ValueConverter<std::u16string> {
  static constexpr ExpectedKind kExpected{"a text", "texts"};
  static bool FromScript(v8::Isolate* isolate, v8::Local<v8::Value> value, std::u16string* out) {
    return ScriptStringToUtf16(isolate, value, out);
  }
  static v8::Local<v8::Value> ToScript(v8::Isolate* isolate, const std::u16string& value) {
    return String16ToScript(isolate, value);
  }
};

// Engine handles: the generic value takes anything non-empty; the others test the kind.
template <typename T>
struct HandleKind;
template <>
struct HandleKind<v8::Value> {
  static bool Is(v8::Local<v8::Value>) { return true; }
};
template <>
struct HandleKind<v8::Object> {
  static constexpr ExpectedKind kExpected{"an object", "objects"};
  static bool Is(v8::Local<v8::Value> value) { return value->IsObject(); }
};
template <>
struct HandleKind<v8::Function> {
  static constexpr ExpectedKind kExpected{"a function", "functions"};
  static bool Is(v8::Local<v8::Value> value) { return value->IsFunction(); }
};
template <>
struct HandleKind<v8::External> {
  static constexpr ExpectedKind kExpected{"an external value", "external values"};
  static bool Is(v8::Local<v8::Value> value) { return value->IsExternal(); }
};
template <>
struct HandleKind<v8::String> {
  static constexpr ExpectedKind kExpected{"a text", "texts"};
  static bool Is(v8::Local<v8::Value> value) { return value->IsString(); }
};
template <>
struct HandleKind<v8::Array> {
  static constexpr ExpectedKind kExpected{"an array", "arrays"};
  static bool Is(v8::Local<v8::Value> value) { return value->IsArray(); }
};

template <typename T>
struct ValueConverter<v8::Local<T>, decltype(void(HandleKind<T>::Is))> {
  static std::string Expected(bool many) {
    if constexpr (requires { HandleKind<T>::kExpected; }) {
      return std::string(many ? HandleKind<T>::kExpected.many : HandleKind<T>::kExpected.one);
    } else {
      return {};
    }
  }
  static bool FromScript(v8::Isolate*, v8::Local<v8::Value> value, v8::Local<T>* out) {
    if (value.IsEmpty() || !HandleKind<T>::Is(value)) return false;
    *out = value.As<T>();
    return true;
  }
  static v8::Local<v8::Value> ToScript(v8::Isolate*, v8::Local<T> value) { return value; }
};

// Arrays convert element by element, all or nothing; a failure names the element.
template <typename T>
struct ValueConverter<std::vector<T>> {
  static std::string Expected(bool many) {
    const std::string element = ExpectedOf<T>(true);
    const std::string list = many ? "lists" : "a list";
    return element.empty() ? list : list + " of " + element;
  }
  static bool FromScript(v8::Isolate* isolate, v8::Local<v8::Value> value, std::vector<T>* out,
                         std::string* why = nullptr) {
    if (!value->IsArray()) {
      if (why != nullptr) why->clear();
      return false;
    }
    const v8::Local<v8::Array> array = value.As<v8::Array>();
    const v8::Local<v8::Context> context = isolate->GetCurrentContext();
    // No reserve from the script's length: a sparse array may claim four billion elements.
    std::vector<T> result;
    for (uint32_t i = 0; i < array->Length(); ++i) {
      v8::Local<v8::Value> element;
      T item{};
      if (!array->Get(context, i).ToLocal(&element)) {
        if (why != nullptr) *why = "element " + std::to_string(i) + " could not be read";
        return false;
      }
      if (why == nullptr) {
        if (!ValueConverter<T>::FromScript(isolate, element, &item)) return false;
      } else if (!ConvertFromScript(isolate, element, &item, why)) {
        std::string detail = std::move(*why);
        if (detail.empty() && !ExpectedOf<T>().empty()) detail = "expected " + ExpectedOf<T>();
        *why = "element " + std::to_string(i) + (detail.empty() ? "" : ": " + detail);
        return false;
      }
      result.push_back(std::move(item));
    }
    *out = std::move(result);
    return true;
  }
  static v8::Local<v8::Value> ToScript(v8::Isolate* isolate, const std::vector<T>& values) {
    const v8::Local<v8::Context> context = isolate->GetCurrentContext();
    const v8::Local<v8::Array> array = v8::Array::New(isolate, static_cast<int>(values.size()));
    for (size_t i = 0; i < values.size(); ++i) {
      const v8::Local<v8::Value> element = ValueConverter<T>::ToScript(isolate, values[i]);
      if (element.IsEmpty() ||
          !array->Set(context, static_cast<uint32_t>(i), element).FromMaybe(false)) {
        return {};
      }
    }
    return array;
  }
};

template <typename T>
[[nodiscard]] bool ConvertFromScript(v8::Isolate* isolate, v8::Local<v8::Value> value, T* out) {
  return ValueConverter<T>::FromScript(isolate, value, out);
}

template <typename T>
[[nodiscard]] v8::Local<v8::Value> ConvertToScript(v8::Isolate* isolate, const T& value) {
  return ValueConverter<T>::ToScript(isolate, value);
}

}  // namespace script
