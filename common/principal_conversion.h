// The principal class, relays of script class 27 and their native sides to and from script
// values. Isolate's thread, inside a handle scope and a context.
#pragma once

#include <v8.h>

#include <memory>

#include "common/script_module27.h"
#include "platform/content/page.h"

namespace host {

// Null for no page; otherwise the page's principal object, made when missing.
[[nodiscard]] v8::Local<v8::Value> ScriptModule25ToScript(v8::Isolate* isolate,
                                                          content::Page* page);
// Null for no relay; otherwise the relay's object, made when missing.
[[nodiscard]] v8::Local<v8::Value> ScriptModule27ToScript(
    v8::Isolate* isolate, const std::shared_ptr<ScriptModule27::Relay>& relay);
// False unless `value` is a live wrapper of the principal class whose page still exists; `out`
// is then its page.
[[nodiscard]] bool ConvertScriptValueToScriptModule25Host(v8::Isolate* isolate,
                                                          v8::Local<v8::Value> value,
                                                          content::Page** out);

}  // namespace host
