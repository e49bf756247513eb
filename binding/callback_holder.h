// CallbackHolder<Signature>: the CallbackHolderBase of one call signature; it keeps its own
// reference to the bound closure and the binding flags. Made by CreateFunctionTemplate and
// owned by the engine (see CallbackHolderBase).
#pragma once

#include <v8.h>

#include <cstdint>
#include <utility>

#include "binding/callback_holder_base.h"
#include "platform/tasks/callbacks/repeatable_callback.h"

namespace host {

// Binding flags of a bound function.
enum CallbackFlags : uint32_t {
  // The call's receiver object supplies the first parameter (methods of classes).
  HolderIsFirstArgument = 1 << 0,
};

template <typename Signature>
class CallbackHolder final : public CallbackHolderBase {
 public:
  CallbackHolder(v8::Isolate* isolate, tasks::RepeatableCallback<Signature> callback,
                 uint32_t flags)
      : CallbackHolderBase(isolate), callback_(std::move(callback)), flags_(flags) {}

  [[nodiscard]] const tasks::RepeatableCallback<Signature>& callback() const { return callback_; }
  [[nodiscard]] uint32_t flags() const { return flags_; }

 private:
  ~CallbackHolder() override = default;

  tasks::RepeatableCallback<Signature> callback_;
  uint32_t flags_;
};

}  // namespace host
