#include "binding/event_object.h"

#include <array>
#include <cstddef>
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

// An event object made for a sender in a context and never handed to a script, so that it
// stays as made: the next events for that sender there are copies of it, which costs one
// allocation where instantiating the template and storing the sender cost two engine lookups.
// All three handles are weak, so a pattern keeps neither its sender nor its context alive; one
// that was collected is made again. The handles never move (the engine clears them in place).
struct EventPattern {
  v8::Global<v8::Context> context;
  v8::Global<Object> sender;
  v8::Global<Object> event;
};

// Several senders may take turns (a few windows and their contents, an event sent to each);
// the one that emitted last is looked at first.
constexpr std::size_t kPatternCount = 8;

struct EventTemplateCache {
  Isolate* isolate = nullptr;
  // Never reset: the templates are built once and kept until the process ends.
  v8::Global<v8::ObjectTemplate>* plain = nullptr;
  // The same with a sender slot after the cancel method: storing into an own property skips
  // the map transition that adding one costs at each event.
  v8::Global<v8::ObjectTemplate>* with_sender = nullptr;
  v8::Eternal<v8::String> sender_key;
  // Never freed either: the handles must not be disposed after their isolate.
  std::array<EventPattern, kPatternCount>* patterns = nullptr;
  std::size_t next_pattern = 0;
  std::size_t last_pattern = 0;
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
    cache.patterns = new std::array<EventPattern, kPatternCount>;
  }
  // Templates cannot cross isolates; events are only made on the main thread's.
  TASKS_CHECK(cache.isolate == isolate);
  return (with_sender ? cache.with_sender : cache.plain)->Get(isolate);
}

// The pattern for `sender` in `context`, made when there is none. Empty when the engine makes
// no object.
Local<Object> GetEventPattern(Isolate* isolate, Local<v8::Context> context, Local<Object> sender) {
  EventTemplateCache& cache = GetEventTemplateCache();
  if (cache.patterns != nullptr) {
    for (std::size_t n = 0; n < kPatternCount; ++n) {
      const std::size_t index = (cache.last_pattern + n) % kPatternCount;
      const EventPattern& pattern = (*cache.patterns)[index];
      // A live pattern holds its sender and, through its map, its context: neither was
      // collected, so neither address can be another object's by now.
      if (!pattern.event.IsEmpty() && pattern.sender == sender && pattern.context == context) {
        cache.last_pattern = index;
        return pattern.event.Get(isolate);
      }
    }
  }
  const Local<v8::ObjectTemplate> templ = GetEventTemplate(isolate, true);
  Local<Object> event;
  if (!templ->NewInstance(context).ToLocal(&event)) return {};
  // Only one that names its sender may stand for the next ones.
  if (!event->Set(context, cache.sender_key.Get(isolate), sender).FromMaybe(false)) return event;
  cache.last_pattern = cache.next_pattern;
  cache.next_pattern = (cache.next_pattern + 1) % kPatternCount;
  EventPattern& pattern = (*cache.patterns)[cache.last_pattern];
  pattern.context.Reset(isolate, context);
  pattern.context.SetWeak();
  pattern.sender.Reset(isolate, sender);
  pattern.sender.SetWeak();
  pattern.event.Reset(isolate, event);
  pattern.event.SetWeak();
  return event;
}

}  // namespace

Local<Object> CreateEventObject(Isolate* isolate, Local<Object> sender) {
  const Local<v8::Context> context = isolate->GetCurrentContext();
  TASKS_CHECK(!context.IsEmpty());
  // A terminating engine makes no objects; the caller then emits nothing.
  if (isolate->IsExecutionTerminating()) return {};
  if (sender.IsEmpty()) {
    Local<Object> event;
    if (!GetEventTemplate(isolate, false)->NewInstance(context).ToLocal(&event)) return {};
    return event;
  }
  const Local<Object> pattern = GetEventPattern(isolate, context, sender);
  if (pattern.IsEmpty()) return {};
  return pattern->Clone();
}

void CancelEvent(script::CallArguments* args) {
  script::ScriptDictionary dictionary(args->isolate());
  // A receiver that does not convert gets no flag, and this function throws no error of its own
  // for it.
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
