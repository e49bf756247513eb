// ConstructWithFactory: the body of the construct handler of a script class whose native
// objects a factory makes from the call's arguments. Bind it to the factory and hand it to
// CreateFunctionTemplate (flags 0); the class's instances have one internal field and the
// factory binds the new object to the object being constructed (WrappableBase::InitWithArgs).
// Isolate's thread only.
#pragma once

#include <v8.h>

#include <string_view>

#include "platform/script/call_arguments.h"
#include "platform/tasks/callbacks/repeatable_callback.h"

namespace host {

inline constexpr std::string_view kNotAConstructorMessage = "Requires the new operator";

template <typename T>
void ConstructWithFactory(const tasks::RepeatableCallback<T*(script::CallArguments*)>& factory,
                          v8::Isolate* isolate, script::CallArguments* args) {
  if (!args->IsConstructCall()) {
    args->ThrowErrorUnchecked(kNotAConstructorMessage);
    return;
  }
  T* object = nullptr;
  {
    v8::TryCatch try_catch(isolate);
    object = factory.Run(args);
    if (try_catch.HasCaught()) {
      try_catch.ReThrow();
      return;
    }
  }
  if (object == nullptr) args->SkipAndThrowError();
}

}  // namespace host
