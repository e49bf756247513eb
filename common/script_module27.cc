/*
 * Gives a native relay at most one script object through a back pointer in the relay: the
 * constructor sets it, the destructor clears it, and GetOrCreateWrapper reuses the object while it
 * is set.
 */
#include "common/script_module27.h"

#include <utility>

#include "common/wrapper_object.h"

namespace host {

namespace {

const script::WrapperTypeInfo kTemplateKey{"ThreadRelay"};

}  // namespace

ScriptModule27::ScriptModule27(std::shared_ptr<Relay> relay) : relay_(std::move(relay)) {
  relay_->object = this;
}

// Other owners may keep the relay longer than this object; clearing the pointer lets the next
// request build a new one.
ScriptModule27::~ScriptModule27() { relay_->object = nullptr; }

v8::Local<v8::Object> ScriptModule27::GetOrCreateWrapper(v8::Isolate* isolate,
                                                         std::shared_ptr<Relay> relay) {
  if (relay->object != nullptr) return relay->object->GetWrapper();
  const v8::Local<v8::Object> wrapper = NewWrapperObject(isolate, &kTemplateKey);
  if (wrapper.IsEmpty()) return {};
  (new ScriptModule27(std::move(relay)))->InitWith(isolate, wrapper);
  return wrapper;
}

}  // namespace host
