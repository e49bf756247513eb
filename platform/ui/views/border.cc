/*
 * Provides the one-colour border, painted as up to four strips that do not overlap.
 */
#include "platform/ui/views/border.h"

#include <algorithm>

#include "platform/ui/geometry/geometry_operations.h"

namespace ui {

namespace {

class SolidBorder final : public Border {
 public:
  // A negative thickness would otherwise give strips of negative size and negative insets.
  SolidBorder(int thickness, Color color) : thickness_(std::max(thickness, 0)), color_(color) {}

  // Four strips, top and bottom across the whole width, so no pixel is painted twice and a
  // translucent colour stays even.
  void Paint(const Rect& bounds, Canvas& canvas) const override {
    if (thickness_ == 0 || RectIsEmpty(bounds)) return;
    // The top and left strips take their share first, and the bottom and right ones get at most
    // what is left. With thickness 4 and bounds 10 by 6, the top is 4 high, the bottom min(4, 2) =
    // 2, and no middle remains. With bounds 6 by 20, the middle is 12 high, the left strip 4 wide
    // and the right one 2.
    const int vertical = std::min(thickness_, bounds.height);
    const int horizontal = std::min(thickness_, bounds.width);
    canvas.FillRect(BoundedRect({bounds.x, bounds.y}, {bounds.width, vertical}), color_);
    if (bounds.height > vertical) {
      const int bottom = std::min(vertical, bounds.height - vertical);
      canvas.FillRect(BoundedRect({bounds.x, RectBottom(bounds) - bottom}, {bounds.width, bottom}),
                      color_);
      const int middle = bounds.height - vertical - bottom;
      if (middle > 0) {
        canvas.FillRect(BoundedRect({bounds.x, bounds.y + vertical}, {horizontal, middle}), color_);
        if (bounds.width > horizontal) {
          const int right = std::min(horizontal, bounds.width - horizontal);
          canvas.FillRect(
              BoundedRect({RectRight(bounds) - right, bounds.y + vertical}, {right, middle}),
              color_);
        }
      }
    }
  }

  // The full thickness, even for a view too small to show all of it.
  Insets GetInsets() const override { return Insets::All(thickness_); }

 private:
  const int thickness_;
  const Color color_;
};

}  // namespace

std::unique_ptr<Border> CreateSolidBorder(int thickness, Color color) {
  return std::make_unique<SolidBorder>(thickness, color);
}

}  // namespace ui
