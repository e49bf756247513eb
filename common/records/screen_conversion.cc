#include "common/records/screen_conversion.h"

#include "common/records/geometry_conversion.h"
#include "common/records/name_conversion.h"
#include "common/records/record_keys.h"
#include "common/records/record_writing.h"
#include "platform/ui/graphics/display_color_space.h"

namespace host {

using namespace records;

Local<Value> ScreenRecordToScript(Isolate* isolate, const ScreenRecord& screen) {
  const ScriptDictionary dictionary = ScriptDictionary::CreateEmpty(isolate);
  static_cast<void>(ScriptDictionarySetPrivateBool(dictionary, record_keys::kGeometryMarker.data(),
                                                   record_keys::kGeometryMarker.size(), true));
  Put(dictionary, "id", screen.id);
  PutValue(dictionary, "bounds", RectToScript(isolate, screen.bounds));
  PutValue(dictionary, "workArea", RectToScript(isolate, screen.work_area));
  PutValue(dictionary, "accelerometerSupport",
           ScreenRecordKindAToName(isolate, screen.accelerometer_support));
  Put(dictionary, "monochrome", screen.monochrome);
  Put(dictionary, "colorDepth", screen.color_depth);
  Put(dictionary, "colorSpace",
      ui::DisplayColorSpaceName(screen.color_primaries, screen.color_transfer));
  Put(dictionary, "depthPerComponent", screen.depth_per_component);
  PutValue(dictionary, "size", SizeToScript(isolate, screen.size));
  Put(dictionary, "displayFrequency", screen.display_frequency);
  PutValue(dictionary, "workAreaSize", SizeToScript(isolate, screen.work_area_size));
  Put(dictionary, "scaleFactor", screen.scale_factor);
  Put(dictionary, "rotation", ui::DisplayRotationDegrees(screen.rotation));
  Put(dictionary, "internal", screen.internal);
  PutValue(dictionary, "touchSupport", ScreenRecordKindBToName(isolate, screen.touch_support));
  return Finish(isolate, dictionary);
}

}  // namespace host
