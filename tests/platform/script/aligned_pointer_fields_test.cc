#include "platform/script/aligned_pointer_fields.h"

#include <gtest/gtest.h>

#include "tests/support/script_test_engine.h"

namespace script {
namespace {

using v8::Local;
using v8::Object;

class AlignedPointerFieldsTest : public host::testing::ScriptTest {};

// Each field reads as the engine's own accessor reads it, for an object of a template and for
// engine objects that keep their fields elsewhere.
TEST_F(AlignedPointerFieldsTest, ReadsWhatTheEnginesAccessorReads) {
  const Local<v8::ObjectTemplate> templ = v8::ObjectTemplate::New(isolate());
  templ->SetInternalFieldCount(3);
  const Local<Object> api_object = templ->NewInstance(context()).ToLocalChecked();
  static int first;
  static int third;
  api_object->SetAlignedPointerInInternalField(0, &first);
  api_object->SetAlignedPointerInInternalField(2, &third);
  const Local<Object> objects[] = {api_object, v8::ArrayBuffer::New(isolate(), 8),
                                   v8::Uint8Array::New(v8::ArrayBuffer::New(isolate(), 8), 0, 8)};
  for (const Local<Object>& object : objects) {
    const AlignedPointerFields fields(object);
    ASSERT_GT(object->InternalFieldCount(), 0);
    for (int index = 0; index < object->InternalFieldCount(); ++index) {
      EXPECT_EQ(fields.Get(index), object->GetAlignedPointerFromInternalField(index))
          << "field " << index << " of an object with " << object->InternalFieldCount();
    }
  }
  EXPECT_EQ(AlignedPointerFields(api_object).Get(0), &first);
  EXPECT_EQ(AlignedPointerFields(api_object).Get(2), &third);
}

}  // namespace
}  // namespace script
