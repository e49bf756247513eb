// Script values to images and images to script objects of the image class. A value is an
// image when it is null (nothing changes), a path of a PNG, JPEG or icon file that decodes
// (see ImageObject::CreateFromPath; loading blocks), or an object of the image class.
// Isolate's thread, inside a handle scope and a context.
#pragma once

#include <v8.h>

#include "platform/script/value_converter.h"
#include "platform/ui/images/image.h"
#include "platform/ui/images/image_rep.h"

namespace host {

[[nodiscard]] bool ConvertScriptValueToImage(v8::Isolate* isolate, v8::Local<v8::Value> value,
                                             ui::Image* out);
// The same, giving the image's single bitmap.
[[nodiscard]] bool ConvertScriptValueToImageRep(v8::Isolate* isolate, v8::Local<v8::Value> value,
                                                ui::ImageRep* out);
// A new object of the image class holding `image`; empty when no wrapper can be made.
[[nodiscard]] v8::Local<v8::Value> CreateImageObjectHandle(v8::Isolate* isolate,
                                                           const ui::Image& image);

}  // namespace host

namespace script {

template <>
struct ValueConverter<ui::Image> {
  static constexpr ExpectedKind kExpected{"an image or a path", "images or paths"};
  static bool FromScript(v8::Isolate* isolate, v8::Local<v8::Value> value, ui::Image* out) {
    return host::ConvertScriptValueToImage(isolate, value, out);
  }
  static v8::Local<v8::Value> ToScript(v8::Isolate* isolate, const ui::Image& image) {
    return host::CreateImageObjectHandle(isolate, image);
  }
};

template <>
struct ValueConverter<ui::ImageRep> {
  static constexpr ExpectedKind kExpected{"an image or a path", "images or paths"};
  static bool FromScript(v8::Isolate* isolate, v8::Local<v8::Value> value, ui::ImageRep* out) {
    return host::ConvertScriptValueToImageRep(isolate, value, out);
  }
};

}  // namespace script
