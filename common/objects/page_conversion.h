// The script class of pages, relays of the thread-relay class and their native sides to and from
// script values. Isolate's thread, inside a handle scope and a context.
#pragma once

#include <v8.h>

#include <memory>

#include "common/objects/thread_relay_object.h"
#include "platform/content/pages/page.h"

namespace host {

// Null for no page; otherwise the page's page object, made when missing.
[[nodiscard]] v8::Local<v8::Value> PageObjectToScript(v8::Isolate* isolate, content::Page* page);
// Null for no relay; otherwise the relay's object, made when missing.
[[nodiscard]] v8::Local<v8::Value> ThreadRelayToScript(
    v8::Isolate* isolate, const std::shared_ptr<ThreadRelayObject::Relay>& relay);
// False unless `value` is a live wrapper of the script class of pages whose page still exists;
// `out` is then its page.
[[nodiscard]] bool ConvertScriptValueToPage(v8::Isolate* isolate, v8::Local<v8::Value> value,
                                            content::Page** out);

}  // namespace host
