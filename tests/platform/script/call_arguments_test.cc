#include "platform/script/call_arguments.h"

#include <gtest/gtest.h>
#include <uv.h>

#include <string>
#include <vector>

#include "platform/script/function_template.h"
#include "platform/script/isolate_holder.h"
#include "platform/script/script_dictionary.h"
#include "platform/script/script_object_builder.h"
#include "tests/support/script_test_engine.h"

namespace script {

// A value that a converter can refuse for a reason of its own.
struct EvenNumber {
  int32_t value = 0;
};

template <>
struct ValueConverter<EvenNumber> {
  static constexpr ExpectedKind kExpected{"an even number", "even numbers"};
  static bool FromScript(v8::Isolate*, v8::Local<v8::Value> value, EvenNumber* out,
                         std::string* why = nullptr) {
    if (!value->IsInt32()) {
      if (why != nullptr) why->clear();
      return false;
    }
    const int32_t number = value.As<v8::Int32>()->Value();
    if (number % 2 != 0) {
      if (why != nullptr) *why = std::to_string(number) + " is odd";
      return false;
    }
    out->value = number;
    return true;
  }
};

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

void TakeNumber(double) {}
void TakeText(const std::string&) {}
void TakeFunction(Local<v8::Function>) {}
void TakeEven(EvenNumber) {}
void TakeEvens(const std::vector<EvenNumber>&) {}
void TakeTable(const std::vector<std::vector<std::string>>&) {}
void TakeNumberAndText(double, const std::string&) {}

// A refused peek that a later fetch of another kind follows: the error must not carry the
// peek's reason.
void PeekEvenThenText(CallArguments* args) {
  EvenNumber even;
  std::string text;
  if (args->PeekNext(&even) || args->GetNext(&text)) return;
  args->ThrowError();
}

class CallArgumentsTest : public host::testing::ScriptTest {
 protected:
  template <auto Function>
  void Bind(std::string_view name) {
    SetGlobal(name,
              MakeFunctionTemplate<Function>(isolate())->GetFunction(context()).ToLocalChecked());
  }
};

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

TEST_F(CallArgumentsTest, ConversionErrorsSayWhatWasExpectedAndWhy) {
  Bind<&TakeNumber>("number");
  Bind<&TakeText>("text");
  Bind<&TakeFunction>("fn");
  Bind<&TakeEven>("even");
  Bind<&TakeEvens>("evens");
  Bind<&TakeTable>("table");
  Bind<&TakeNumberAndText>("two");
  Bind<&PeekEvenThenText>("peekThenText");
  const std::string at1 = "TypeError: Cannot convert the argument at index 1: expected ";
  struct Case {
    const char* source;
    std::string error;
  } const cases[] = {
      {"number('1')", at1 + "a number"},
      {"number()", "TypeError: Missing argument at index 1: expected a number"},
      {"text(1)", at1 + "a text"},
      {"fn({})", at1 + "a function"},
      {"even('2')", at1 + "an even number"},
      {"even(3)", at1 + "an even number (3 is odd)"},
      {"evens(2)", at1 + "a list of even numbers"},
      {"evens([2, 3])", at1 + "a list of even numbers (element 1: 3 is odd)"},
      {"evens([2, 4, 'x'])", at1 + "a list of even numbers (element 2: expected an even number)"},
      {"table([['a'], [1]])",
       at1 + "a list of lists of texts (element 1: element 0: expected a text)"},
      {"two(1, 2)", "TypeError: Cannot convert the argument at index 2: expected a text"},
      {"two('x', 2)", at1 + "a number"},
      {"peekThenText(3, 4)", at1 + "a text"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Eval(c.source), "threw " + c.error) << c.source;
  }
  EXPECT_EQ(Eval("evens([2, 4]); table([['a', 'b'], []]); two(1, 'x'); 'ran'"), "ran");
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
