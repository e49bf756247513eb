#include "binding/serialize_value.h"

#include <memory>
#include <utility>
#include <vector>

#include "binding/microtasks_scope.h"
#include "platform/script/string_conversion.h"

namespace host {

namespace {

using v8::Isolate;
using v8::Local;
using v8::Value;

constexpr uint8_t kVersionTag = 0xFF;
// The engine's integer encoding stores 7 bits per byte, so 19 takes one byte and the prefix is FF
// 13 in hex.
constexpr uint32_t kHostVersion = 19;

class SerializerDelegate final : public v8::ValueSerializer::Delegate {
 public:
  explicit SerializerDelegate(Isolate* isolate) : isolate_(isolate) {}

  // SerializeValue catches this and throws the constant message instead.
  void ThrowDataCloneError(Local<v8::String> message) override {
    clone_refused_ = true;
    isolate_->ThrowException(v8::Exception::Error(message));
  }

  // Objects with native fields: the engine's default would throw its own Error, which could
  // not be told from a script's.
  v8::Maybe<bool> WriteHostObject(Isolate* isolate, Local<v8::Object> /*object*/) override {
    ThrowDataCloneError(
        v8::String::NewFromUtf8Literal(isolate, "An object with native fields cannot be cloned"));
    return v8::Nothing<bool>();
  }

  v8::Maybe<uint32_t> GetSharedArrayBufferId(Isolate*,
                                             Local<v8::SharedArrayBuffer> buffer) override {
    const std::shared_ptr<v8::BackingStore> contents = buffer->GetBackingStore();
    // Buffers are matched by their backing store, not by script object. Writing stores A, B, A
    // gives the ids 0, 1, 0 and a list of two entries.
    for (size_t i = 0; i < shared_buffers_.size(); ++i) {
      if (shared_buffers_[i] == contents) return v8::Just(static_cast<uint32_t>(i));
    }
    shared_buffers_.push_back(contents);
    return v8::Just(static_cast<uint32_t>(shared_buffers_.size() - 1));
  }

  // The engine refused a value, as opposed to a script that threw while it was read.
  [[nodiscard]] bool clone_refused() const { return clone_refused_; }

  [[nodiscard]] std::vector<std::shared_ptr<void>> TakeSharedBuffers() {
    // The copies lose their type but still count as owners, so the shared memory outlives the
    // sender's script objects.
    return std::vector<std::shared_ptr<void>>(shared_buffers_.begin(), shared_buffers_.end());
  }

 private:
  Isolate* const isolate_;
  bool clone_refused_ = false;
  std::vector<std::shared_ptr<v8::BackingStore>> shared_buffers_;
};

class DeserializerDelegate final : public v8::ValueDeserializer::Delegate {
 public:
  explicit DeserializerDelegate(const std::vector<std::shared_ptr<void>>& shared_buffers)
      : shared_buffers_(shared_buffers) {}

  v8::MaybeLocal<v8::SharedArrayBuffer> GetSharedArrayBufferFromId(Isolate* isolate,
                                                                   uint32_t id) override {
    // The id is read from the message bytes, so it is checked before it is used as an index; with
    // an empty list every id is refused.
    if (id >= shared_buffers_.size()) {
      isolate->ThrowException(v8::Exception::Error(
          v8::String::NewFromUtf8Literal(isolate, "No shared array buffer with this id")));
      return {};
    }
    // Only SerializerDelegate puts contents here, and only the engine's backing stores.
    return v8::SharedArrayBuffer::New(
        isolate, std::static_pointer_cast<v8::BackingStore>(shared_buffers_[id]));
  }

 private:
  // Held by reference: the message must outlive the delegate.
  const std::vector<std::shared_ptr<void>>& shared_buffers_;
};

}  // namespace

bool SerializeValue(Isolate* isolate, Local<Value> value, content::TransferableMessage* message) {
  const MicrotasksScope microtasks(isolate, MicrotasksScope::Checkpoint::kSkip);
  SerializerDelegate delegate(isolate);
  v8::ValueSerializer serializer(isolate, &delegate);
  serializer.WriteRawBytes(&kVersionTag, 1);
  serializer.WriteUint32(kHostVersion);
  serializer.WriteHeader();
  bool written = false;
  {
    v8::TryCatch try_catch(isolate);
    written = serializer.WriteValue(isolate->GetCurrentContext(), value).FromMaybe(false);
    if (try_catch.HasTerminated()) return false;
    // A getter, proxy trap or the engine itself threw: the script sees that exception.
    if (!written && try_catch.HasCaught() && !delegate.clone_refused()) {
      static_cast<void>(try_catch.ReThrow());
      return false;
    }
  }
  if (!written) {
    isolate->ThrowException(
        v8::Exception::Error(script::StringToScript(isolate, kCloneErrorMessage)));
    return false;
  }
  // The delegate's default allocation is malloc's, so the bytes are taken over as they are.
  const std::pair<uint8_t*, size_t> bytes = serializer.Release();
  message->encoded_message = content::MessageBytes::AdoptMalloced(bytes.first, bytes.second);
  message->array_buffer_contents = delegate.TakeSharedBuffers();
  return true;
}

Local<Value> DeserializeValue(Isolate* isolate, const content::TransferableMessage& message) {
  // The caller's handle scope holds what the engine makes here: one scope per message costs
  // more than the few handles it would free early.
  const Local<v8::Context> context = isolate->GetCurrentContext();
  const content::MessageBytes& bytes = message.encoded_message;
  DeserializerDelegate delegate(message.array_buffer_contents);
  v8::ValueDeserializer deserializer(isolate, bytes.data(), bytes.size(), &delegate);
  const v8::TryCatch try_catch(isolate);
  const void* tag = nullptr;
  uint32_t version = 0;
  Local<Value> value;
  if (!deserializer.ReadRawBytes(1, &tag) || *static_cast<const uint8_t*>(tag) != kVersionTag ||
      !deserializer.ReadUint32(&version) || !deserializer.ReadHeader(context).FromMaybe(false) ||
      !deserializer.ReadValue(context).ToLocal(&value)) {
    return v8::Null(isolate);
  }
  return value;
}

}  // namespace host
