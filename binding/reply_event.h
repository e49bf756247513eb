// ReplyEvent: the event object of an event that expects an answer. Besides the cancel
// method of every event object it has a reply method, which clones its argument and hands it,
// once, to the reply callback that native code stored in the object. Owned by its wrapper
// (script-binding library wrappable), or deleted by the exit clean-up; main thread only.
#pragma once

#include <v8.h>

#include "binding/cleaned_up_at_exit.h"
#include "platform/content/pipes/transferable_message.h"
#include "platform/script/script_wrappable.h"
#include "platform/tasks/callbacks/run_once_callback.h"

namespace host {

class ReplyEvent final : public script::ScriptWrappable, public CleanedUpAtExit {
 public:
  using ReplyCallback = tasks::RunOnceCallback<void(content::TransferableMessage)>;

  struct Created {
    v8::Local<v8::Object> wrapper;
    ReplyEvent* object = nullptr;
  };

  static constexpr script::WrapperTypeInfo kWrapperTypeInfo{"Event"};

  // A new object with no callback and its wrapper; both empty when no wrapper can be made.
  [[nodiscard]] static Created Create(v8::Isolate* isolate);

  ReplyEvent(const ReplyEvent&) = delete;
  ReplyEvent& operator=(const ReplyEvent&) = delete;
  ~ReplyEvent() override;

  // Replaces (and drops) the callback held before; `callback` is left empty.
  void SetCallback(ReplyCallback& callback);

  const script::WrapperTypeInfo* GetWrapperTypeInfo() const override { return &kWrapperTypeInfo; }

 protected:
  v8::Local<v8::ObjectTemplate> BuildTemplate(v8::Isolate* isolate,
                                              v8::Local<v8::ObjectTemplate> templ) override;

 private:
  ReplyEvent() = default;

  // Script methods.
  void PreventDefault(v8::Isolate* isolate);
  bool SendReply(v8::Isolate* isolate, v8::Local<v8::Value> value);

  ReplyCallback callback_;
};

}  // namespace host
