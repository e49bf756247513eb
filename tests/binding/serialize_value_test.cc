/*
 * Turns script values into message bytes and back, and checks both directions against the engine
 * itself. Script sources go through Run and Serialize into a TransferableMessage, whose bytes are
 * either compared with the runtime's own serializer or given to DeserializeValue and inspected by
 * further script through globals. Failures differ by direction: serializing returns false with a
 * script exception pending and leaves the message as it was, while reading bad bytes gives null
 * and throws nothing.
 */
#include "binding/serialize_value.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "tests/support/script_test_engine.h"

namespace host {
namespace {

using v8::Local;
using v8::Value;

class SerializeValueTest : public testing::ScriptTest {
 protected:
  // The message's bytes as a script Uint8Array.
  Local<Value> BytesToScript(const content::MessageBytes& bytes) {
    const Local<v8::ArrayBuffer> buffer = v8::ArrayBuffer::New(isolate(), bytes.size());
    // An empty message may have no data pointer, and memcpy must not be given a null one even for
    // zero bytes.
    if (!bytes.empty()) std::memcpy(buffer->Data(), bytes.data(), bytes.size());
    return v8::Uint8Array::New(buffer, 0, bytes.size());
  }

  content::TransferableMessage Serialize(const char* source) {
    content::TransferableMessage message;
    // A source that throws or does not compile ends the test process at ToLocalChecked, so sources
    // must at least evaluate; a failure to serialize is merely recorded.
    EXPECT_TRUE(SerializeValue(isolate(), Run(source).ToLocalChecked(), &message)) << source;
    return message;
  }
};

TEST_F(SerializeValueTest, BytesAreTheRuntimesOwnAfterTheHostPrefix) {
  const char* const values[] = {
      "({a: 1, b: 'x'})",
      "[1, 2.5, -0, 'text', null, undefined, true, 12345678901234567890n]",
      "({nested: {deeper: [{}, []]}, 'ü😀': '\\u2028'})",
      "new Map([[1, {x: 1}], ['k', new Set([1, 'a'])]])",
      "new Date(86400000)",
      "[/ab+c/gi, new String('boxed'), new Number(3), Object(false)]",
      "(() => { const o = {}; o.self = o; o.list = [o]; return o; })()",
      "new ArrayBuffer(3)",
      "[, 1, , 2]",
  };
  for (const char* source : values) {
    // The source is evaluated twice, once here and once inside the script below, so it has to
    // build an equal value each time. The script then skips the two prefix bytes, comparing byte i
    // of the runtime's output with byte i + 2 of ours.
    SetGlobal("ours", BytesToScript(Serialize(source).encoded_message));
    const std::string expression =
        std::string("(() => { const theirs = require('v8').serialize(") + source +
        "); return ours[0] === 0xFF && ours[1] === 0x13 && ours.length === theirs.length + 2 &&"
        " theirs.every((b, i) => b === ours[i + 2]); })()";
    EXPECT_EQ(Eval(expression), "true") << source;
  }
}

TEST_F(SerializeValueTest, RoundTripsStructuredValues) {
  SetGlobal("back", DeserializeValue(isolate(), Serialize("({m: new Map([[{k: 1}, new Date(5)]]),"
                                                          " t: new Float64Array([1.5, -2]),"
                                                          " b: new Uint8Array([1, 2, 3]).buffer,"
                                                          " s: new Set(['x'])})")));
  // Iterating a Map yields key and value pairs, so the nested pattern takes the first entry. Its
  // key is an object, which is why it is reached this way and not with get().
  EXPECT_EQ(Eval("const [[key, date]] = back.m; [key.k, date.getTime(), back.t.join(),"
                 " back.t instanceof Float64Array, new Uint8Array(back.b).join(),"
                 " back.s.has('x')].join(' ')"),
            "1 5 1.5,-2 true 1,2,3 true");
}

TEST_F(SerializeValueTest, SharedArrayBuffersShareTheirMemory) {
  SetGlobal("shared", Run("new SharedArrayBuffer(4)").ToLocalChecked());
  content::TransferableMessage message = Serialize("[shared, shared]");
  // The same buffer appears twice in the array but its contents are sent once, which is also what
  // lets both elements read back as one object.
  ASSERT_EQ(message.array_buffer_contents.size(), 1u);
  SetGlobal("back", DeserializeValue(isolate(), message));
  // Writing 9 through the copy and reading it through the original shows that the memory is shared
  // and not duplicated.
  EXPECT_EQ(Eval("new Uint8Array(back[0])[2] = 9; [new Uint8Array(shared)[2],"
                 " back[0] === back[1]].join()"),
            "9,true");
  // A message that lost the contents reads back as null.
  message.array_buffer_contents.clear();
  EXPECT_TRUE(DeserializeValue(isolate(), message)->IsNull());
}

TEST_F(SerializeValueTest, UncloneableValuesThrowTheConstantErrorAndLeaveTheMessage) {
  const char* const values[] = {
      "() => 1", "Symbol('s')", "({f() {}})", "new WeakMap()", "new Proxy({}, {})",
  };
  for (const char* source : values) {
    content::TransferableMessage message;
    // Recognisable bytes are placed in the message first, so that a failed call which cleared or
    // partly wrote it would show up.
    message.encoded_message = {1, 2, 3};
    // A new TryCatch per round drops the caught exception at the end of the round, so one case
    // cannot satisfy the check of the next.
    const v8::TryCatch try_catch(isolate());
    EXPECT_FALSE(SerializeValue(isolate(), Run(source).ToLocalChecked(), &message)) << source;
    ASSERT_TRUE(try_catch.HasCaught()) << source;
    EXPECT_EQ(testing::ToText(isolate(), try_catch.Exception()),
              "Error: " + std::string(kCloneErrorMessage))
        << source;
    EXPECT_EQ(message.encoded_message, (content::MessageBytes{1, 2, 3})) << source;
  }
}

// The engine's own serializer lets these through as they are, so the script keeps its error.
TEST_F(SerializeValueTest, ExceptionsThrownWhileTheValueIsReadReachTheScript) {
  // The expected text is the thrown value turned to a string, so the number 42 has no "Error: " in
  // front, and none of these becomes kCloneErrorMessage.
  const struct {
    const char* value;
    const char* thrown;
  } cases[] = {
      {"({get boom() { throw new TypeError('from the getter'); }})", "TypeError: from the getter"},
      {"[1, {a: {get b() { throw 42; }}}]", "42"},
      {"new Map([[1, {get c() { throw new RangeError('deep'); }}]])", "RangeError: deep"},
  };
  for (const auto& c : cases) {
    content::TransferableMessage message;
    message.encoded_message = {1, 2, 3};
    const v8::TryCatch try_catch(isolate());
    EXPECT_FALSE(SerializeValue(isolate(), Run(c.value).ToLocalChecked(), &message)) << c.value;
    ASSERT_TRUE(try_catch.HasCaught()) << c.value;
    EXPECT_EQ(testing::ToText(isolate(), try_catch.Exception()), c.thrown) << c.value;
    EXPECT_EQ(message.encoded_message, (content::MessageBytes{1, 2, 3})) << c.value;
  }
}

TEST_F(SerializeValueTest, BytesThatDoNotReadBackGiveNull) {
  const std::vector<std::vector<uint8_t>> inputs = {
      {},
      {0x00},
      {0xFF},
      {0xFE, 0x13, 0xFF, 0x0F, 0x49, 0x02},  // wrong first byte
      {0xFF, 0x93},                          // the number never ends
      {0xFF, 0x13},                          // no engine header
      {0xFF, 0x13, 0xFF, 0x0F},              // no value
      {0xFF, 0x13, 0xFF, 0x0F, 0x6F, 0x22},  // object cut short
      {0xFF, 0x13, 0xFF, 0x0F, 0x5C, 0x00},  // a host object
      {0xFF, 0x13, 0xFF, 0x0F, 0x75, 0x00},  // shared buffer that was not sent
  };
  for (const std::vector<uint8_t>& bytes : inputs) {
    content::TransferableMessage message;
    // Copy takes the vector's bytes into the message's own type, which also covers the input with
    // no bytes at all.
    message.encoded_message = content::MessageBytes::Copy(bytes);
    const v8::TryCatch try_catch(isolate());
    EXPECT_TRUE(DeserializeValue(isolate(), message)->IsNull()) << bytes.size();
    // The reader must swallow whatever the engine raised, since a caller that gets null has no
    // reason to look for an exception.
    EXPECT_FALSE(try_catch.HasCaught());
  }
  // The number after the tag is not compared.
  content::TransferableMessage message;
  // The second byte is 0x01 here where the serializer writes 0x13, and the value still reads back.
  message.encoded_message = {0xFF, 0x01, 0xFF, 0x0F, 0x49, 0x54};
  EXPECT_EQ(testing::ToText(isolate(), DeserializeValue(isolate(), message)), "42");
}

}  // namespace
}  // namespace host
