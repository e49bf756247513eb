// ScreenRecord: one display as scripts see it. A plain value; any thread.
#pragma once

#include <cstdint>

#include "platform/ui/geometry/rect.h"
#include "platform/ui/geometry/size.h"

namespace host {

struct ScreenRecord {
  int64_t id = 0;
  ui::Rect bounds;
  ui::Rect work_area;
  int32_t accelerometer_support = 0;  // 1 available, 2 unavailable, else unknown
  bool monochrome = false;
  int32_t color_depth = 0;
  // The colour space as the platform describes it.
  int32_t color_primaries = 0;
  int32_t color_transfer = 0;
  int32_t depth_per_component = 0;
  ui::Size size;
  int32_t display_frequency = 0;
  ui::Size work_area_size;
  double scale_factor = 1;
  int32_t rotation = 0;  // in quarter turns clockwise
  bool internal = false;
  int32_t touch_support = 0;  // 1 available, 2 unavailable, else unknown
};

}  // namespace host
