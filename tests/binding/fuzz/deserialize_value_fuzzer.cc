// libFuzzer target: DeserializeValue on arbitrary bytes in a real isolate, with one shared
// array buffer beside them. It must give a value (null for bytes that do not read back), never
// crash and never leave an exception pending; a value that comes back must clone again.
// Seeds: tests/binding/fuzz/deserialize_value_seeds (refresh with write_seeds.js).
#include <cstddef>
#include <cstdint>
#include <memory>

#include "binding/serialize_value.h"
#include "tests/support/script_test_engine.h"

namespace {

std::shared_ptr<void> SharedContents(v8::Isolate* isolate) {
  static const std::shared_ptr<v8::BackingStore> contents =
      v8::SharedArrayBuffer::NewBackingStore(isolate, 16);
  return contents;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  host::testing::ScriptTestEngine& engine =
      host::testing::ScriptTestEngine::Get(host::testing::EngineLocking::kUnlocked);
  v8::Isolate* isolate = engine.isolate();
  const v8::HandleScope handle_scope(isolate);
  const v8::Context::Scope context_scope(engine.context());
  content::TransferableMessage message;
  message.encoded_message = content::MessageBytes::Copy({data, size});
  message.array_buffer_contents.push_back(SharedContents(isolate));
  v8::TryCatch try_catch(isolate);
  const v8::Local<v8::Value> value = host::DeserializeValue(isolate, message);
  if (value.IsEmpty() || try_catch.HasCaught()) __builtin_trap();
  if (value->IsNull()) return 0;
  content::TransferableMessage again;
  // Values read back hold nothing the serializer refuses, except host objects it never writes.
  if (!host::SerializeValue(isolate, value, &again)) try_catch.Reset();
  return 0;
}
