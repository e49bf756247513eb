// Border: what a View paints around its contents, and how far the contents stand in from
// its edges. A view owns its border. Main (user-interface) thread, like views.
#pragma once

#include <memory>

#include "platform/ui/geometry/insets.h"
#include "platform/ui/geometry/rect.h"
#include "platform/ui/graphics/canvas.h"
#include "platform/ui/graphics/color.h"

namespace ui {

class Border {
 public:
  virtual ~Border() = default;

  // Paints the border inside `bounds`, the view's local bounds.
  virtual void Paint(const Rect& bounds, Canvas& canvas) const = 0;
  [[nodiscard]] virtual Insets GetInsets() const = 0;
};

// A border of `thickness` pixels on every side in one colour; a thickness below 0 counts as 0.
[[nodiscard]] std::unique_ptr<Border> CreateSolidBorder(int thickness, Color color);

}  // namespace ui
