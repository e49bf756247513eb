// Script values to accelerators: a value is an accelerator when it is a string whose text
// parses (see parse_accelerator.h). Isolate's thread, inside a handle scope and a context.
#pragma once

#include <v8.h>

#include <string>
#include <vector>

#include "platform/script/value_converter.h"
#include "platform/ui/events/accelerator.h"

namespace host {

// `why`, when given, receives the parser's words for a text that does not parse and is
// emptied for a value that is not a string.
[[nodiscard]] bool ConvertScriptValueToAccelerator(v8::Isolate* isolate, v8::Local<v8::Value> value,
                                                   ui::Accelerator* out,
                                                   std::string* why = nullptr);
// An array whose every element is an accelerator, all or nothing: `out` is untouched unless
// every element converts.
[[nodiscard]] bool ConvertScriptArrayToAcceleratorList(v8::Isolate* isolate,
                                                       v8::Local<v8::Value> value,
                                                       std::vector<ui::Accelerator>* out);

}  // namespace host

namespace script {

template <>
struct ValueConverter<ui::Accelerator> {
  static constexpr ExpectedKind kExpected{"an accelerator", "accelerators"};
  static bool FromScript(v8::Isolate* isolate, v8::Local<v8::Value> value, ui::Accelerator* out,
                         std::string* why = nullptr) {
    return host::ConvertScriptValueToAccelerator(isolate, value, out, why);
  }
};

}  // namespace script
