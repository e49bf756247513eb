#include "common/records/geometry_conversion.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "binding/script_dictionary_access.h"
#include "common/records/record_keys.h"
#include "platform/script/script_dictionary.h"

namespace host {

namespace {

using v8::Isolate;
using v8::Local;
using v8::Value;
namespace keys = record_keys;

script::ScriptDictionary NewGeometryObject(Isolate* isolate) {
  const script::ScriptDictionary dictionary = script::ScriptDictionary::CreateEmpty(isolate);
  // A marker that cannot be written is skipped like any other property.
  static_cast<void>(ScriptDictionarySetPrivateBool(dictionary, keys::kGeometryMarker.data(),
                                                   keys::kGeometryMarker.size(), true));
  return dictionary;
}

template <typename T>
void SetProperty(const script::ScriptDictionary& dictionary, std::string_view key, T value) {
  static_cast<void>(ScriptDictionarySetValue(dictionary, key, value));
}

Local<Value> Finish(Isolate* isolate, const script::ScriptDictionary& dictionary) {
  Local<Value> result;
  return DictionaryToScript(&result, isolate, dictionary);
}

bool ToDictionary(Isolate* isolate, Local<Value> value, script::ScriptDictionary* out) {
  return script::ConvertFromScript(isolate, value, out);
}

}  // namespace

int32_t SaturatedRound(double value) {
  if (std::isnan(value)) return 0;
  const double rounded = std::round(value);
  if (rounded >= std::numeric_limits<int32_t>::max()) return std::numeric_limits<int32_t>::max();
  if (rounded <= std::numeric_limits<int32_t>::min()) return std::numeric_limits<int32_t>::min();
  return static_cast<int32_t>(rounded);
}

Local<Value> PointToScript(Isolate* isolate, const ui::Point& point) {
  const script::ScriptDictionary dictionary = NewGeometryObject(isolate);
  SetProperty(dictionary, keys::kX, point.x);
  SetProperty(dictionary, keys::kY, point.y);
  return Finish(isolate, dictionary);
}

Local<Value> PointFToScript(Isolate* isolate, const ui::PointF& point) {
  const script::ScriptDictionary dictionary = NewGeometryObject(isolate);
  SetProperty(dictionary, keys::kX, static_cast<double>(point.x));
  SetProperty(dictionary, keys::kY, static_cast<double>(point.y));
  return Finish(isolate, dictionary);
}

Local<Value> SizeToScript(Isolate* isolate, const ui::Size& size) {
  const script::ScriptDictionary dictionary = NewGeometryObject(isolate);
  SetProperty(dictionary, keys::kWidth, size.width);
  SetProperty(dictionary, keys::kHeight, size.height);
  return Finish(isolate, dictionary);
}

Local<Value> RectToScript(Isolate* isolate, const ui::Rect& rect) {
  const script::ScriptDictionary dictionary = NewGeometryObject(isolate);
  SetProperty(dictionary, keys::kX, rect.x);
  SetProperty(dictionary, keys::kY, rect.y);
  SetProperty(dictionary, keys::kWidth, rect.width);
  SetProperty(dictionary, keys::kHeight, rect.height);
  return Finish(isolate, dictionary);
}

bool ConvertScriptObjectToPoint(Isolate* isolate, Local<Value> value, ui::Point* out) {
  script::ScriptDictionary dictionary(isolate);
  double x = 0;
  double y = 0;
  if (!ToDictionary(isolate, value, &dictionary) ||
      !ScriptDictionaryGet(dictionary, keys::kX, &x) ||
      !ScriptDictionaryGet(dictionary, keys::kY, &y)) {
    return false;
  }
  *out = ui::Point{SaturatedRound(x), SaturatedRound(y)};
  return true;
}

bool ConvertScriptObjectToPointF(Isolate* isolate, Local<Value> value, ui::PointF* out) {
  script::ScriptDictionary dictionary(isolate);
  float x = 0;
  float y = 0;
  if (!ToDictionary(isolate, value, &dictionary) ||
      !ScriptDictionaryGet(dictionary, keys::kX, &x) ||
      !ScriptDictionaryGet(dictionary, keys::kY, &y)) {
    return false;
  }
  *out = ui::PointF{x, y};
  return true;
}

bool ConvertScriptObjectToSize(Isolate* isolate, Local<Value> value, ui::Size* out) {
  script::ScriptDictionary dictionary(isolate);
  int32_t width = 0;
  int32_t height = 0;
  if (!ToDictionary(isolate, value, &dictionary) ||
      !ScriptDictionaryGet(dictionary, keys::kWidth, &width) ||
      !ScriptDictionaryGet(dictionary, keys::kHeight, &height)) {
    return false;
  }
  *out = ui::Size{std::max(width, 0), std::max(height, 0)};
  return true;
}

bool ConvertScriptObjectToRect(Isolate* isolate, Local<Value> value, ui::Rect* out) {
  script::ScriptDictionary dictionary(isolate);
  ui::Rect rect;
  if (!ToDictionary(isolate, value, &dictionary) ||
      !ScriptDictionaryGet(dictionary, keys::kX, &rect.x) ||
      !ScriptDictionaryGet(dictionary, keys::kY, &rect.y) ||
      !ScriptDictionaryGet(dictionary, keys::kWidth, &rect.width) ||
      !ScriptDictionaryGet(dictionary, keys::kHeight, &rect.height)) {
    return false;
  }
  const auto clamp_length = [](int32_t origin, int32_t length) {
    if (origin > 0 && length > 0)
      return std::min(length, std::numeric_limits<int32_t>::max() - origin);
    return std::max(length, 0);
  };
  rect.width = clamp_length(rect.x, rect.width);
  rect.height = clamp_length(rect.y, rect.height);
  *out = rect;
  return true;
}

}  // namespace host
