// Points, sizes and rectangles to and from plain script objects {x, y, width, height}.
// Objects written to scripts carry a hidden marker first. Readers need every key of their
// record and leave `out` untouched when one is missing or does not convert. Isolate's thread,
// inside a handle scope and a context.
#pragma once

#include <v8.h>

#include "platform/script/value_converter.h"
#include "platform/ui/geometry/point.h"
#include "platform/ui/geometry/point_f.h"
#include "platform/ui/geometry/rect.h"
#include "platform/ui/geometry/size.h"

namespace host {

[[nodiscard]] v8::Local<v8::Value> PointToScript(v8::Isolate* isolate, const ui::Point& point);
[[nodiscard]] v8::Local<v8::Value> PointFToScript(v8::Isolate* isolate, const ui::PointF& point);
[[nodiscard]] v8::Local<v8::Value> SizeToScript(v8::Isolate* isolate, const ui::Size& size);
[[nodiscard]] v8::Local<v8::Value> RectToScript(v8::Isolate* isolate, const ui::Rect& rect);

// x and y are any numbers, rounded to the nearest integer; NaN gives 0 and numbers beyond the
// 32-bit range give its nearest end.
[[nodiscard]] bool ConvertScriptObjectToPoint(v8::Isolate* isolate, v8::Local<v8::Value> value,
                                              ui::Point* out);
[[nodiscard]] bool ConvertScriptObjectToPointF(v8::Isolate* isolate, v8::Local<v8::Value> value,
                                               ui::PointF* out);
// width and height are 32-bit integers; a negative one becomes 0.
[[nodiscard]] bool ConvertScriptObjectToSize(v8::Isolate* isolate, v8::Local<v8::Value> value,
                                             ui::Size* out);
// All four are 32-bit integers. A negative length becomes 0; a positive length from a positive
// origin is cut so that the far edge stays within the 32-bit range.
[[nodiscard]] bool ConvertScriptObjectToRect(v8::Isolate* isolate, v8::Local<v8::Value> value,
                                             ui::Rect* out);

// A double rounded half away from zero into the 32-bit range, NaN as 0.
[[nodiscard]] int32_t SaturatedRound(double value);

}  // namespace host

namespace script {

template <>
struct ValueConverter<ui::Point> {
  static constexpr ExpectedKind kExpected{"a point {x, y}", "points {x, y}"};
  static bool FromScript(v8::Isolate* isolate, v8::Local<v8::Value> value, ui::Point* out) {
    return host::ConvertScriptObjectToPoint(isolate, value, out);
  }
  static v8::Local<v8::Value> ToScript(v8::Isolate* isolate, const ui::Point& point) {
    return host::PointToScript(isolate, point);
  }
};

template <>
struct ValueConverter<ui::PointF> {
  static constexpr ExpectedKind kExpected{"a point {x, y}", "points {x, y}"};
  static bool FromScript(v8::Isolate* isolate, v8::Local<v8::Value> value, ui::PointF* out) {
    return host::ConvertScriptObjectToPointF(isolate, value, out);
  }
  static v8::Local<v8::Value> ToScript(v8::Isolate* isolate, const ui::PointF& point) {
    return host::PointFToScript(isolate, point);
  }
};

template <>
struct ValueConverter<ui::Size> {
  static constexpr ExpectedKind kExpected{"a size {width, height}", "sizes {width, height}"};
  static bool FromScript(v8::Isolate* isolate, v8::Local<v8::Value> value, ui::Size* out) {
    return host::ConvertScriptObjectToSize(isolate, value, out);
  }
  static v8::Local<v8::Value> ToScript(v8::Isolate* isolate, const ui::Size& size) {
    return host::SizeToScript(isolate, size);
  }
};

template <>
struct ValueConverter<ui::Rect> {
  static constexpr ExpectedKind kExpected{"a rectangle {x, y, width, height}",
                                          "rectangles {x, y, width, height}"};
  static bool FromScript(v8::Isolate* isolate, v8::Local<v8::Value> value, ui::Rect* out) {
    return host::ConvertScriptObjectToRect(isolate, value, out);
  }
  static v8::Local<v8::Value> ToScript(v8::Isolate* isolate, const ui::Rect& rect) {
    return host::RectToScript(isolate, rect);
  }
};

}  // namespace script
