#include "common/records/frame_handle_conversion.h"

#include "common/records/record_writing.h"
#include "platform/content/pages/frame_registry.h"
#include "platform/script/class_template_cache.h"

namespace host {

using namespace records;

namespace {

// The frame handle objects: two internal number fields, told apart from every other object
// with two internal fields by a private marker that scripts cannot set.
const script::WrapperTypeInfo kFrameHandleTemplate{"FrameHandle"};
constexpr std::string_view kFrameHandleMarker = "frameHandle";

Local<v8::Private> FrameHandleMarker(Isolate* isolate) {
  return v8::Private::ForApi(isolate, script::StringToScript(isolate, kFrameHandleMarker));
}

}  // namespace

Local<Value> FrameToScriptHandle(Isolate* isolate, const content::Frame* frame) {
  if (frame == nullptr) return v8::Null(isolate);
  // One template per isolate, dropped with the isolate's other class templates.
  Local<v8::ObjectTemplate> templ = script::ClassTemplateCache::Get(isolate, &kFrameHandleTemplate);
  if (templ.IsEmpty()) {
    templ = v8::ObjectTemplate::New(isolate);
    templ->SetInternalFieldCount(2);
    script::ClassTemplateCache::Set(isolate, &kFrameHandleTemplate, templ);
  }
  const Local<v8::Context> context = isolate->GetCurrentContext();
  Local<v8::Object> handle;
  if (!templ->NewInstance(context).ToLocal(&handle)) return {};
  handle->SetInternalField(0, v8::Integer::New(isolate, frame->GetProcessId()));
  handle->SetInternalField(1, v8::Integer::New(isolate, frame->GetRoutingId()));
  if (!handle->SetPrivate(context, FrameHandleMarker(isolate), v8::True(isolate)).FromMaybe(false))
    return {};
  return handle;
}

bool ScriptHandleToFrame(Isolate* isolate, Local<Value> value, content::Frame** out) {
  if (value.IsEmpty() || !value->IsObject()) return false;
  const Local<v8::Object> handle = value.As<v8::Object>();
  // Only after the marker is found may the fields be read as values: other objects keep
  // native pointers in theirs.
  if (handle->InternalFieldCount() != 2 ||
      !handle->HasPrivate(isolate->GetCurrentContext(), FrameHandleMarker(isolate))
           .FromMaybe(false)) {
    return false;
  }
  const Local<Value> process_id = handle->GetInternalField(0);
  const Local<Value> routing_id = handle->GetInternalField(1);
  if (!process_id->IsInt32() || !routing_id->IsInt32()) return false;
  *out = content::FrameRegistry::Find(process_id.As<v8::Int32>()->Value(),
                                      routing_id.As<v8::Int32>()->Value());
  return true;
}

}  // namespace host
