#include "common/records/image_conversion.h"

#include "binding/script_value_conversion.h"
#include "common/objects/image_object.h"
#include "platform/tasks/files/file_path.h"

namespace host {

using v8::Isolate;
using v8::Local;
using v8::Value;

bool ConvertScriptValueToImage(Isolate* isolate, Local<Value> value, ui::Image* out) {
  if (value->IsNull()) return true;
  tasks::FilePath path;
  if (ConvertScriptValueToPath(isolate, value, &path)) {
    const ImageObject::Handle handle = ImageObject::CreateFromPath(isolate, path);
    if (handle.object == nullptr || handle.object->image().IsEmpty()) return false;
    *out = handle.object->image();
    return true;
  }
  const ImageObject* object = script::ScriptWrappable::Unwrap<ImageObject>(value);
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

Local<Value> CreateImageObjectHandle(Isolate* isolate, const ui::Image& image) {
  return ImageObject::Create(isolate, image).wrapper;
}

}  // namespace host
