// NewWrapperObject: an empty wrapper for a class derived from WrappableBase (one internal
// field), made from the class's object template, which is built on first use in each isolate
// and kept in the class-template cache under `template_key`. Empty when the engine refuses.
// Isolate's thread, inside a handle scope and a context.
#pragma once

#include <v8.h>

#include "platform/script/wrapper_type_info.h"

namespace host {

[[nodiscard]] v8::Local<v8::Object> NewWrapperObject(v8::Isolate* isolate,
                                                     const script::WrapperTypeInfo* template_key);

}  // namespace host
