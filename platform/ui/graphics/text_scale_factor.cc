#include "platform/ui/graphics/text_scale_factor.h"

#include <cmath>

namespace ui {
namespace {

double g_text_scale_factor = 1.0;

}  // namespace

void SetTextScaleFactor(double factor) {
  if (std::isfinite(factor) && factor > 0) g_text_scale_factor = factor;
}

double GetTextScaleFactor() { return g_text_scale_factor; }

}  // namespace ui
