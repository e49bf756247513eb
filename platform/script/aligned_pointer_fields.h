// AlignedPointerFields: reads the aligned pointers kept in the internal fields of one object
// whose field count the caller has already checked. The engine's accessor tests the object's
// kind out of line on every read before it takes its direct path; this makes that same test
// once and then takes the same direct path for every field, or the engine's accessor for
// objects that cannot take it. A field index at or above the object's field count is a defect
// of the caller. On the stack of one call, on the isolate's thread.
#pragma once

#include <v8.h>

namespace script {

class AlignedPointerFields {
 public:
  explicit AlignedPointerFields(v8::Local<v8::Object> object)
      : object_(object)
#if !defined(V8_ENABLE_CHECKS)
        ,
        direct_(
            v8::internal::CanHaveInternalField(v8::internal::Internals::GetInstanceType(Address())))
#endif
  {
  }

  [[nodiscard]] void* Get(int index) const {
#if !defined(V8_ENABLE_CHECKS)
    if (direct_) {
      // The engine's own direct read (v8-object.h), for an object of a kind that keeps its
      // internal fields right after the object header.
      using I = v8::internal::Internals;
      int offset = I::kJSObjectHeaderSize + I::kEmbedderDataSlotSize * index;
#ifdef V8_SANDBOXED_EXTERNAL_POINTERS
      offset += I::kEmbedderDataSlotRawPayloadOffset;
#endif
      const v8::internal::Address object = Address();
      return reinterpret_cast<void*>(
          I::ReadExternalPointerField(I::GetIsolateForSandbox(object), object, offset,
                                      v8::internal::kEmbedderDataSlotPayloadTag));
    }
#endif
    return object_->GetAlignedPointerFromInternalField(index);
  }

 private:
  [[nodiscard]] v8::internal::Address Address() const {
    return *reinterpret_cast<const v8::internal::Address*>(*object_);
  }

  v8::Local<v8::Object> object_;
#if !defined(V8_ENABLE_CHECKS)
  bool direct_;
#endif
};

}  // namespace script
