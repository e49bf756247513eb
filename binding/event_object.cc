#include "binding/event_object.h"

#include <utility>

#include "binding/create_function_template.h"
#include "binding/event_keys.h"
#include "binding/object_template_builder.h"
#include "binding/property_name_cache.h"
#include "platform/script/script_dictionary.h"
#include "platform/tasks/callbacks/bind.h"
#include "platform/tasks/logging/check.h"

namespace host {

using v8::Isolate;
using v8::Local;
using v8::Object;

namespace {

struct EventTemplateCache {
  Isolate* isolate = nullptr;
  // Never reset: the templates are built once and kept until the process ends.
  v8::Global<v8::ObjectTemplate>* plain = nullptr;
  // The same with a sender slot after the cancel method: storing into an own property skips
  // the map transition that adding one costs at each event.
  v8::Global<v8::ObjectTemplate>* with_sender = nullptr;
  v8::Eternal<v8::String> sender_key;
};

EventTemplateCache& GetEventTemplateCache() {
  static EventTemplateCache cache;
  return cache;
}

// Both templates hold the one cancel method template, so that every event shares one function.
Local<v8::ObjectTemplate> NewEventTemplate(Isolate* isolate, Local<v8::FunctionTemplate> cancel,
                                           bool with_sender) {
  ObjectTemplateBuilder builder(isolate, v8::ObjectTemplate::New(isolate));
  builder.SetValue(kCancelMethodName, cancel);
  if (with_sender) builder.SetValue(kSenderKey, v8::Undefined(isolate));
  const Local<v8::ObjectTemplate> templ = builder.Build();
  TASKS_CHECK(!templ.IsEmpty());
  return templ;
}

Local<v8::ObjectTemplate> GetEventTemplate(Isolate* isolate, bool with_sender) {
  EventTemplateCache& cache = GetEventTemplateCache();
  if (cache.plain == nullptr) {
    const Local<v8::FunctionTemplate> cancel =
        CreateFunctionTemplate(isolate, tasks::BindRepeatable(&CancelEvent));
    cache.isolate = isolate;
    cache.plain =
        new v8::Global<v8::ObjectTemplate>(isolate, NewEventTemplate(isolate, cancel, false));
    cache.with_sender =
        new v8::Global<v8::ObjectTemplate>(isolate, NewEventTemplate(isolate, cancel, true));
    const Local<v8::String> sender_key = PropertyNameCache::Get(isolate, kSenderKey);
    TASKS_CHECK(!sender_key.IsEmpty());
    cache.sender_key = v8::Eternal<v8::String>(isolate, sender_key);
  }
  // Templates cannot cross isolates; events are only made on the main thread's.
  TASKS_CHECK(cache.isolate == isolate);
  return (with_sender ? cache.with_sender : cache.plain)->Get(isolate);
}

}  // namespace

Local<Object> CreateEventObject(Isolate* isolate, Local<Object> sender) {
  const Local<v8::ObjectTemplate> templ = GetEventTemplate(isolate, !sender.IsEmpty());
  const Local<v8::Context> context = isolate->GetCurrentContext();
  TASKS_CHECK(!context.IsEmpty());
  Local<Object> event;
  // A terminating engine makes no objects; the caller then emits nothing.
  if (!templ->NewInstance(context).ToLocal(&event)) return {};
  if (!sender.IsEmpty()) {
    [[maybe_unused]] const v8::Maybe<bool> set =
        event->Set(context, GetEventTemplateCache().sender_key.Get(isolate), sender);
  }
  return event;
}

void CancelEvent(script::CallArguments* args) {
  script::ScriptDictionary dictionary(args->isolate());
  if (!script::ConvertFromScript(args->isolate(), args->GetHolder(), &dictionary)) return;
  static_cast<void>(dictionary.Set(kCancelFlagKey, true));
}

Local<Object> CreateEventObjectWithReply(Isolate* isolate, Local<Object> sender,
                                         const content::Frame* frame,
                                         ReplyEvent::ReplyCallback callback) {
  Local<Object> event;
  if (frame != nullptr && !callback.is_null()) {
    const ReplyEvent::Created created = ReplyEvent::Create(isolate);
    if (created.object == nullptr) return {};
    created.object->SetCallback(callback);
    event = created.wrapper;
  } else {
    event = CreateEventObject(isolate, Local<Object>());
    if (event.IsEmpty()) return {};
  }
  const script::ScriptDictionary dictionary(isolate, event);
  static_cast<void>(dictionary.Set(kSenderKey, Local<v8::Value>(sender)));
  if (frame != nullptr) {
    static_cast<void>(dictionary.Set(kFrameIdKey, frame->GetRoutingId()));
    static_cast<void>(dictionary.Set(kProcessIdKey, frame->GetProcessId()));
  }
  return event;
}

}  // namespace host
