#include "binding/reply_event.h"

#include <utility>

#include "binding/event_keys.h"
#include "binding/serialize_value.h"
#include "platform/script/class_template_builder.h"
#include "platform/script/string_conversion.h"
#include "platform/tasks/logging/check.h"

namespace host {

using v8::Local;

ReplyEvent::Created ReplyEvent::Create(v8::Isolate* isolate) {
  auto* object = new ReplyEvent;
  Local<v8::Object> wrapper;
  if (!object->GetWrapper(isolate).ToLocal(&wrapper)) {
    delete object;
    return {};
  }
  return {wrapper, object};
}

ReplyEvent::~ReplyEvent() = default;

void ReplyEvent::SetCallback(ReplyCallback& callback) { callback_ = std::move(callback); }

Local<v8::ObjectTemplate> ReplyEvent::BuildTemplate(v8::Isolate* isolate,
                                                    Local<v8::ObjectTemplate> templ) {
  return script::ClassTemplateBuilder(isolate, templ)
      .SetMethod<&ReplyEvent::PreventDefault>(kCancelMethodName)
      .SetMethod<&ReplyEvent::SendReply>(kReplyMethodName)
      .Build();
}

void ReplyEvent::PreventDefault(v8::Isolate* isolate) {
  Local<v8::Object> wrapper;
  TASKS_CHECK(GetWrapper(isolate).ToLocal(&wrapper));
  TASKS_CHECK(wrapper
                  ->Set(isolate->GetCurrentContext(),
                        script::StringToPropertyName(isolate, kCancelFlagKey), v8::True(isolate))
                  .IsJust());
}

bool ReplyEvent::SendReply(v8::Isolate* isolate, Local<v8::Value> value) {
  if (callback_.is_null()) return false;
  content::TransferableMessage message;
  if (!SerializeValue(isolate, value, &message)) return false;
  std::move(callback_).Run(std::move(message));
  return true;
}

}  // namespace host
