#include "common/records/emulation_params_conversion.h"

#include <string>

#include "common/records/geometry_conversion.h"
#include "common/records/record_writing.h"
#include "platform/tasks/strings/ascii_case.h"

namespace host {

using namespace records;

bool ConvertScriptObjectToEmulationParams(Isolate* isolate, Local<Value> value,
                                          EmulationParams* out) {
  ScriptDictionary dictionary(isolate);
  if (!ToDictionary(isolate, value, &dictionary)) return false;
  std::string position;
  if (ScriptDictionaryGet(dictionary, "screenPosition", &position)) {
    const std::string lower = tasks::ToLowerAscii(position);
    if (lower == "mobile") out->position = EmulationParams::Position::kMobile;
    if (lower == "desktop") out->position = EmulationParams::Position::kDesktop;
  }
  GetOptional(dictionary, "screenSize", &out->screen_size);
  GetOptional(dictionary, "viewPosition", &out->view_position);
  GetOptional(dictionary, "deviceScaleFactor", &out->device_scale_factor);
  GetOptional(dictionary, "viewSize", &out->view_size);
  GetOptional(dictionary, "scale", &out->scale);
  return true;
}

}  // namespace host
