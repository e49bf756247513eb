/*
 * Runs script calls against natively bound functions and compares the text they report, which
 * shows how the argument cursor moves and what a failed fetch leaves behind. Walk and
 * AccessorRecord build that text from inside the call, and the fixture's Eval brings it back as
 * the script result. The remaining tests use dictionaries and built objects directly, and take a
 * separate isolate through registration, set-up and disposal.
 */
#include "platform/script/call_arguments.h"

#include <gtest/gtest.h>
#include <uv.h>

#include <string>

#include "platform/script/function_template.h"
#include "platform/script/isolate_holder.h"
#include "platform/script/script_dictionary.h"
#include "platform/script/script_object_builder.h"
#include "tests/support/script_test_engine.h"

namespace script {
namespace {

using v8::Local;
using v8::Value;

// Reports how the record's fetches moved: a peeked number, then a consuming string.
std::string Walk(CallArguments* args) {
  std::string trace;
  double number = 0;
  // PeekNext moves the cursor past an argument that converts and leaves it in place otherwise:
  // walk(1) reports 1 here, walk('a') reports 0, so the string fetch below can still take the 'a'.
  trace += args->PeekNext(&number) ? "number " : "no-number ";
  trace += "at " + std::to_string(args->cursor()) + ", ";
  std::string text;
  // GetNext moves past an argument that is present even when it does not convert, so walk(1, 2)
  // ends at 2 without text. With no argument left the cursor stays and the record is marked
  // insufficient, as in walk(1).
  trace += args->GetNext(&text) ? "text " + text : "no-text";
  trace += " at " + std::to_string(args->cursor());
  if (args->insufficient_arguments()) trace += " insufficient";
  trace += ", rest " + std::to_string(args->GetRemaining().size());
  return trace;
}

// A property read carries no arguments, so the fetch fails as insufficient and Peek gives an empty
// handle, yet Return still sets the property's value.
void AccessorRecord(Local<v8::Name>, const v8::PropertyCallbackInfo<Value>& info) {
  CallArguments args(info);
  int32_t value = 0;
  const bool fetched = args.GetNext(&value);
  args.Return(std::string(fetched ? "fetched" : "nothing") +
              (args.insufficient_arguments() ? " insufficient" : "") +
              (args.Peek().IsEmpty() ? " empty-peek" : ""));
}

class CallArgumentsTest : public host::testing::ScriptTest {};

TEST_F(CallArgumentsTest, CursorMovesAsEachFetchSays) {
  SetGlobal("walk",
            MakeFunctionTemplate<&Walk>(isolate())->GetFunction(context()).ToLocalChecked());
  struct Case {
    const char* source;
    const char* trace;
  } const cases[] = {
      {"walk(1, 'a', 2, 3)", "number at 1, text a at 2, rest 2"},
      {"walk('a')", "no-number at 0, text a at 1, rest 0"},
      {"walk(1)", "number at 1, no-text at 1 insufficient, rest 0"},
      {"walk(1, 2)", "number at 1, no-text at 2, rest 0"},
      {"walk()", "no-number at 0, no-text at 0 insufficient, rest 0"},
  };
  for (const Case& c : cases) EXPECT_EQ(Eval(c.source), c.trace) << c.source;
}

TEST_F(CallArgumentsTest, AccessorRecordsHandOutNoArguments) {
  const Local<v8::ObjectTemplate> templ = v8::ObjectTemplate::New(isolate());
  templ->SetAccessor(StringToPropertyName(isolate(), "probe"), &AccessorRecord);
  SetGlobal("holder", templ->NewInstance(context()).ToLocalChecked());
  EXPECT_EQ(Eval("holder.probe"), "nothing insufficient empty-peek");
}

TEST_F(CallArgumentsTest, DictionariesAndBuiltObjects) {
  ScriptDictionary dictionary = ScriptDictionary::CreateEmpty(isolate());
  EXPECT_TRUE(dictionary.Set("count", int32_t{3}));
  int32_t count = 0;
  EXPECT_TRUE(dictionary.Get("count", &count));
  EXPECT_EQ(count, 3);
  std::string text = "kept";
  // The entry exists but holds a number; like the absent key below, it must leave the text
  // unwritten.
  EXPECT_FALSE(dictionary.Get("count", &text));
  EXPECT_FALSE(dictionary.Get("absent", &text));
  EXPECT_EQ(text, "kept");
  // A dictionary made from the isolate alone has no object behind it, unlike one from CreateEmpty,
  // so the lookup fails.
  EXPECT_FALSE(ScriptDictionary(isolate()).Get("count", &count));
  EXPECT_FALSE(ConvertFromScript(isolate(), v8::Number::New(isolate(), 1), &dictionary));

  SetGlobal("built",
            ScriptObjectBuilder(isolate()).Set("a", 1.5).Set("b", std::string("x")).Build());
  EXPECT_EQ(Eval("JSON.stringify(built)"), "{\"a\":1.5,\"b\":\"x\"}");
}

TEST_F(CallArgumentsTest, IsolateHolderSetsUpAndDisposesAnIsolate) {
  // Declared outside the inner block so that the allocator outlives the holder and the isolate
  // that uses it.
  auto allocator = node::ArrayBufferAllocator::Create();
  v8::Isolate* isolate = v8::Isolate::Allocate();
  node::MultiIsolatePlatform* platform =
      host::testing::ScriptTestEngine::Get(host::testing::EngineLocking::kLocked).platform();
  // The platform has to know the isolate before the holder initializes it, because V8 may ask for
  // its task runner during that step.
  platform->RegisterIsolate(isolate, uv_default_loop());
  {
    const IsolateModes modes{IsolateModes::kUseLocker,
                             static_cast<uint32_t>(v8::MicrotasksPolicy::kScoped), 1, 0};
    IsolateHolder holder(nullptr, modes, isolate, allocator.get());
    EXPECT_EQ(holder.isolate(), isolate);
    EXPECT_EQ(isolate->GetMicrotasksPolicy(), v8::MicrotasksPolicy::kScoped);
    platform->UnregisterIsolate(isolate);
  }
}

}  // namespace
}  // namespace script
