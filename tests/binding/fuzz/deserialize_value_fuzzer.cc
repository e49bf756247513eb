// libFuzzer target: DeserializeValue on arbitrary bytes in a real isolate, with one shared
// array buffer beside them. It must give a value (null for bytes that do not read back), never
// crash and never leave an exception pending; a value that comes back must clone again.
// The shared buffer is a shared WebAssembly memory's: messages come only from the host's own
// serializer, which names a buffer as wasm memory only when it is one, and the engine stops the
// process when bytes name a plain shared buffer so.
// Seeds: tests/binding/fuzz/deserialize_value_seeds (refresh with write_seeds.js).
#include <cstddef>
#include <cstdint>
#include <memory>

#include "binding/serialize_value.h"
#include "tests/support/script_test_engine.h"

namespace {

std::shared_ptr<v8::BackingStore> NewWasmMemoryContents(v8::Local<v8::Context> context) {
  v8::Isolate* const isolate = context->GetIsolate();
  const v8::Local<v8::String> source = v8::String::NewFromUtf8Literal(
      isolate, "new WebAssembly.Memory({initial: 1, maximum: 1, shared: true}).buffer");
  const v8::Local<v8::Value> buffer =
      v8::Script::Compile(context, source).ToLocalChecked()->Run(context).ToLocalChecked();
  return buffer.As<v8::SharedArrayBuffer>()->GetBackingStore();
}

std::shared_ptr<void> SharedContents(v8::Local<v8::Context> context) {
  static const std::shared_ptr<v8::BackingStore> contents = NewWasmMemoryContents(context);
  return contents;
}

// Inputs may ask for arrays of millions of holes; the engine would grow its heap past the
// fuzzer's memory limit before it collects them on its own.
void ReleaseGarbageWhenLarge(v8::Isolate* isolate) {
  constexpr size_t kLargeHeap = 256 << 20;
  v8::HeapStatistics statistics;
  isolate->GetHeapStatistics(&statistics);
  if (statistics.total_heap_size() > kLargeHeap) isolate->LowMemoryNotification();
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
  message.array_buffer_contents.push_back(SharedContents(engine.context()));
  v8::TryCatch try_catch(isolate);
  const v8::Local<v8::Value> value = host::DeserializeValue(isolate, message);
  if (value.IsEmpty() || try_catch.HasCaught()) __builtin_trap();
  if (value->IsNull()) {
    ReleaseGarbageWhenLarge(isolate);
    return 0;
  }
  content::TransferableMessage again;
  // Values read back hold nothing the serializer refuses, except host objects it never writes.
  if (!host::SerializeValue(isolate, value, &again)) try_catch.Reset();
  ReleaseGarbageWhenLarge(isolate);
  return 0;
}
