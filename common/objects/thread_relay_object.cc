#include "common/objects/thread_relay_object.h"

#include <utility>

#include "common/objects/wrapper_object.h"

namespace host {

namespace {

const script::WrapperTypeInfo kTemplateKey{"ThreadRelay"};

}  // namespace

ThreadRelayObject::ThreadRelayObject(std::shared_ptr<Relay> relay) : relay_(std::move(relay)) {
  relay_->object = this;
}

ThreadRelayObject::~ThreadRelayObject() { relay_->object = nullptr; }

v8::Local<v8::Object> ThreadRelayObject::GetOrCreateWrapper(v8::Isolate* isolate,
                                                            std::shared_ptr<Relay> relay) {
  if (relay->object != nullptr) return relay->object->GetWrapper();
  const v8::Local<v8::Object> wrapper = NewWrapperObject(isolate, &kTemplateKey);
  if (wrapper.IsEmpty()) return {};
  (new ThreadRelayObject(std::move(relay)))->InitWith(isolate, wrapper);
  return wrapper;
}

}  // namespace host
