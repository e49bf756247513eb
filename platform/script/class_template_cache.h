// ClassTemplateCache: the object templates of wrappable classes, one per isolate and
// WrapperTypeInfo, made on first use and kept until the isolate's holder clears them or, for an
// isolate with a runtime environment, until that environment is freed. Used on the isolate's
// thread; the table itself lives for the process.
#pragma once

#include <v8.h>

#include "platform/script/wrapper_type_info.h"

namespace script {

class ClassTemplateCache {
 public:
  // Empty when the class has no template in this isolate yet.
  [[nodiscard]] static v8::Local<v8::ObjectTemplate> Get(v8::Isolate* isolate,
                                                         const WrapperTypeInfo* info);
  static void Set(v8::Isolate* isolate, const WrapperTypeInfo* info,
                  v8::Local<v8::ObjectTemplate> templ);
  // Drops every template of the isolate; before the isolate is disposed.
  static void Clear(v8::Isolate* isolate);
};

}  // namespace script
