/*
 * Turns script values into images, trying null, then a path, then an object of the image class,
 * and wraps images for scripts. The bitmap reader goes through the image reader, so both accept
 * the same values.
 */
#include "common/image_conversion.h"

#include "binding/script_value_conversion.h"
#include "common/script_module34.h"
#include "platform/tasks/file_path.h"

namespace host {

using v8::Isolate;
using v8::Local;
using v8::Value;

bool ConvertScriptValueToImage(Isolate* isolate, Local<Value> value, ui::Image* out) {
  if (value->IsNull()) return true;
  tasks::FilePath path;
  if (ConvertScriptValueToPath(isolate, value, &path)) {
    const ScriptModule34::Handle handle = ScriptModule34::CreateFromPath(isolate, path);
    // A value that reads as a path is settled here: when loading fails or gives an empty image,
    // the wrapper case below is not tried.
    if (handle.object == nullptr || handle.object->image().IsEmpty()) return false;
    *out = handle.object->image();
    return true;
  }
  const ScriptModule34* object = script::ScriptWrappable::Unwrap<ScriptModule34>(value);
  if (object == nullptr) return false;
  *out = object->image();
  return true;
}

bool ConvertScriptValueToImageRep(Isolate* isolate, Local<Value> value, ui::ImageRep* out) {
  ui::Image image;
  if (!ConvertScriptValueToImage(isolate, value, &image)) return false;
  *out = image.AsImageRep();
  return true;
}

Local<Value> CreateScriptModule34Handle(Isolate* isolate, const ui::Image& image) {
  return ScriptModule34::Create(isolate, image).wrapper;
}

}  // namespace host
