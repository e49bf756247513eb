/*
 * Checks the glue between C++ and script: function and object templates, dictionary reads and
 * writes, and conversions of single values. C++ results are published as globals and examined by
 * script, while script values made by Run are passed to the C++ converters. A converter reports
 * success through its return value and writes to its out parameter on success, so the tests fill
 * that parameter beforehand and check that a refusal leaves it alone. Exceptions raised by script
 * getters, setters and functions stay pending for a TryCatch of the caller.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "binding/create_function_template.h"
#include "binding/object_template_builder.h"
#include "binding/script_dictionary_access.h"
#include "binding/script_value_conversion.h"
#include "platform/tasks/callbacks/bind.h"
#include "tests/support/script_test_engine.h"

namespace host {
namespace {

using v8::Local;
using v8::Value;

double Twice(double value) { return 2 * value; }
double Answer() { return 42; }
int32_t Sum(int32_t a, int32_t b) { return a + b; }

class TemplatesAndDictionariesTest : public testing::ScriptTest {
 protected:
  // The cast to an object is not a conversion, so the source has to evaluate to an object.
  // Literals are wrapped in parentheses because a leading brace would otherwise start a block.
  script::ScriptDictionary Dictionary(const char* source) {
    return script::ScriptDictionary(isolate(), Run(source).ToLocalChecked().As<v8::Object>());
  }
};

TEST_F(TemplatesAndDictionariesTest, BuilderAddsMembersInOrderWithReadOnlyProperties) {
  const Local<v8::ObjectTemplate> templ = v8::ObjectTemplate::New(isolate());
  ObjectTemplateBuilder builder(isolate(), templ);
  const auto getter = CreateFunctionTemplate(isolate(), tasks::BindRepeatable(&Answer));
  builder.SetValue("twice", CreateFunctionTemplate(isolate(), tasks::BindRepeatable(&Twice)))
      .SetProperty("answer", getter)
      .SetValue("last", v8::Number::New(isolate(), 1));
  // The first Build hands the template over and empties the builder, so a second call has nothing
  // left to return.
  EXPECT_EQ(builder.Build(), templ);
  EXPECT_TRUE(builder.Build().IsEmpty());
  SetGlobal("built", templ->NewInstance(context()).ToLocalChecked());
  EXPECT_EQ(Eval("Object.keys(built).join()"), "twice,answer,last");
  // Twice gives 8 and the getter gives 42. The property is read without a call, which shows that
  // it was installed as an accessor and not as a plain function value.
  EXPECT_EQ(Eval("built.twice(4) + built.answer"), "50");
  // Strict mode matters here: assigning to an accessor without a setter is silently ignored in
  // sloppy code and throws only in strict code.
  EXPECT_EQ(Eval("'use strict'; try { built.answer = 1; 'set' } catch (e) { e.name }"),
            "TypeError");
  EXPECT_EQ(Eval("typeof Object.getOwnPropertyDescriptor(built, 'answer').set"), "undefined");
}

TEST_F(TemplatesAndDictionariesTest, GetsLeaveDefaultsForAbsentAndUnconvertibleKeys) {
  const script::ScriptDictionary options = Dictionary(
      "({text: 'hi', number: 3, undef: undefined, nothing: null, empty: '',"
      "  get broken() { throw new Error('getter threw'); }})");
  // A key that is present with an empty string counts as found and replaces the default, unlike a
  // number or undefined, which leave it in place.
  struct Case {
    const char* key;
    bool found;
    std::string value;
  } const cases[] = {
      {"text", true, "hi"},         {"number", false, "default"}, {"undef", false, "default"},
      {"absent", false, "default"}, {"empty", true, ""},
  };
  for (const Case& c : cases) {
    std::string value = "default";
    EXPECT_EQ(ScriptDictionaryGetString(options, c.key, &value), c.found) << c.key;
    EXPECT_EQ(value, c.value) << c.key;
  }
  {
    // The throwing getter is kept out of the table because its exception would otherwise stay
    // pending during the later reads.
    v8::TryCatch try_catch(isolate());
    std::string value = "default";
    EXPECT_FALSE(ScriptDictionaryGetString(options, "broken", &value));
    EXPECT_EQ(value, "default");
    ASSERT_TRUE(try_catch.HasCaught());
    EXPECT_EQ(testing::ToText(isolate(), try_catch.Exception()), "Error: getter threw");
  }
  tasks::FilePath path("/kept");
  // For a path, null counts as a successful read that changes nothing, whereas an empty string
  // succeeds and clears the path, and a number is refused.
  EXPECT_TRUE(ScriptDictionaryGetPath(options, "nothing", &path));
  EXPECT_EQ(path.value(), "/kept");
  EXPECT_FALSE(ScriptDictionaryGetPath(options, "number", &path));
  EXPECT_EQ(path.value(), "/kept");
  EXPECT_TRUE(ScriptDictionaryGetPath(options, "empty", &path));
  EXPECT_TRUE(path.empty());
  EXPECT_TRUE(ScriptDictionaryGetPath(options, "text", &path));
  EXPECT_EQ(path.value(), "hi");
}

TEST_F(TemplatesAndDictionariesTest, SetsValuesMarkersAndMethods) {
  const script::ScriptDictionary result = Dictionary("({})");
  EXPECT_TRUE(ScriptDictionarySetBool(result, "visible", true));
  EXPECT_TRUE(ScriptDictionarySetValue(result, "names", std::vector<std::string>{"a", "b"}));
  EXPECT_TRUE(ScriptDictionarySetPrivateBool(result, "marker", 6, true));
  // The second write to the same private key must replace the first, so the marker is expected to
  // read false further down.
  EXPECT_TRUE(ScriptDictionarySetPrivateBool(result, "marker", 6, false));
  EXPECT_TRUE(ScriptDictionarySetMethod(result, "sum", 3, &Sum));
  SetGlobal("result", result.GetHandle());
  // JSON leaves out function members, so sum is missing from this text although it is an own key.
  // The count of three below is visible, names and sum, with the private marker not listed.
  EXPECT_EQ(Eval("JSON.stringify(result)"), "{\"visible\":true,\"names\":[\"a\",\"b\"]}");
  EXPECT_EQ(Eval("result.sum(2, 3)"), "5");
  EXPECT_EQ(Eval("Reflect.ownKeys(result).length"), "3");

  // ForApi returns the same private symbol for the same name throughout the isolate, so the test
  // can look up what the setter stored.
  const Local<v8::Private> marker =
      v8::Private::ForApi(isolate(), v8::String::NewFromUtf8Literal(isolate(), "marker"));
  EXPECT_TRUE(result.GetHandle()->GetPrivate(context(), marker).ToLocalChecked()->IsFalse());

  {
    const script::ScriptDictionary guarded =
        Dictionary("({ set visible(v) { throw new Error('refused'); } })");
    v8::TryCatch try_catch(isolate());
    // An exception in a script setter makes the write report false and remains pending.
    EXPECT_FALSE(ScriptDictionarySetBool(guarded, "visible", true));
    EXPECT_TRUE(try_catch.HasCaught());
  }

  // A dictionary made from the isolate alone has no object to write to.
  const script::ScriptDictionary no_object(isolate());
  EXPECT_FALSE(ScriptDictionarySetBool(no_object, "visible", true));
  EXPECT_FALSE(ScriptDictionarySetPrivateBool(no_object, "marker", 6, true));
  EXPECT_FALSE(ScriptDictionarySetMethod(no_object, "sum", 3, &Sum));

  Local<Value> first;
  Local<Value> second;
  DictionaryToScript(&first, isolate(), result);
  ConvertDictionaryToScript(&second, nullptr, result);
  // Both conversions must give the dictionary's own object, not a copy. The second manages with a
  // null isolate.
  EXPECT_EQ(first, second);
}

TEST_F(TemplatesAndDictionariesTest, ReceiverCheckOfIsolateParameters) {
  const Local<v8::Object> destroyed = v8::Object::New(isolate());
  SetGlobal("destroyed", destroyed);
  SetGlobal("checked", CreateFunctionTemplate(
                           isolate(), tasks::BindRepeatable([](v8::Isolate*) { return 1.0; }),
                           HolderIsFirstArgument)
                           ->GetFunction(context())
                           .ToLocalChecked());
  // The receiver is an ordinary object that no native class created, so the check fails before the
  // lambda can return 1.
  EXPECT_EQ(Eval("checked.call(destroyed)"),
            "threw TypeError: Object has been destroyed or is not of the method's class");
}

TEST_F(TemplatesAndDictionariesTest, ScriptValueConversions) {
  tasks::Url url = tasks::Url::Parse("kept:");
  EXPECT_FALSE(ConvertScriptValueToUrl(isolate(), Run("42").ToLocalChecked(), &url));
  EXPECT_EQ(url.spec(), "kept:");
  // Conversion and validity are separate: any of these strings converts, and text that does not
  // parse yields an invalid URL with a true result. A number is refused outright.
  ASSERT_TRUE(ConvertScriptValueToUrl(isolate(), Run("'not a url'").ToLocalChecked(), &url));
  EXPECT_FALSE(url.is_valid());
  ASSERT_TRUE(
      ConvertScriptValueToUrl(isolate(), Run("'HTTPS://a.example/x?y'").ToLocalChecked(), &url));
  EXPECT_TRUE(url.is_valid());
  EXPECT_EQ(url.scheme(), "https");

  tasks::FilePath path("/kept");
  EXPECT_FALSE(ConvertScriptValueToPath(isolate(), Run("Symbol()").ToLocalChecked(), &path));
  // An empty array is accepted and gives an empty path, replacing the one kept through the refused
  // symbol.
  EXPECT_TRUE(ConvertScriptValueToPath(isolate(), Run("[]").ToLocalChecked(), &path));
  EXPECT_TRUE(path.empty());
  ASSERT_TRUE(ConvertScriptValueToPath(isolate(), Run("'/t\\u00e9'").ToLocalChecked(), &path));
  // The script's single character U+00E9 becomes the two UTF-8 bytes C3 A9.
  EXPECT_EQ(path.value(), "/t\xc3\xa9");

  SetGlobal("words", WideStringVectorToScript(isolate(), {u"one", u"\u00e9t\u00e9"}));
  EXPECT_EQ(Eval("words.join('|')"), "one|\u00e9t\u00e9");
}

TEST_F(TemplatesAndDictionariesTest, ScriptFunctionsBecomeClosures) {
  tasks::RepeatableClosure closure;
  EXPECT_FALSE(ConvertScriptValueToCallback(isolate(), Run("({})").ToLocalChecked(), &closure));
  EXPECT_TRUE(closure.is_null());
  ASSERT_TRUE(ConvertScriptValueToCallback(
      isolate(),
      Run("globalThis.calls = []; (function () { calls.push(this === f); })").ToLocalChecked(),
      &closure));
  // The function compares this with f, so f must exist by the time it runs. Without this line the
  // comparison would throw before push and calls would stay empty.
  ASSERT_EQ(Eval("globalThis.f = undefined; 0"), "0");
  const tasks::RepeatableClosure copy = closure;
  closure.Run();
  copy.Run();
  EXPECT_EQ(Eval("calls.length"), "2");
  // An exception of the function is left pending for the caller, not caught.
  ASSERT_TRUE(ConvertScriptValueToCallback(isolate(), Run("() => { throw 1; }").ToLocalChecked(),
                                           &closure));
  // Placed after the conversion and around the run alone, so that the exception it sees can come
  // from nothing but the closure.
  v8::TryCatch try_catch(isolate());
  closure.Run();
  EXPECT_TRUE(try_catch.HasCaught());
}

}  // namespace
}  // namespace host
