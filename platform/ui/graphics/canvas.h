// Canvas: what views paint on. Coordinates are integer pixels in the canvas's current user
// space, which Translate moves and ClipRect narrows; Save and Restore bracket such changes
// (a Restore without a matching Save does nothing). Backends: CairoCanvas paints pixels,
// RecordingCanvas keeps the calls as commands. Used on the thread that owns the canvas.
#pragma once

#include <string_view>

#include "platform/ui/geometry/rect.h"
#include "platform/ui/graphics/color.h"
#include "platform/ui/graphics/font_list.h"

namespace ui {

// Horizontal placement of text within its rectangle; text is always centred vertically.
enum TextFlags : int {
  kTextAlignLeft = 1,
  kTextAlignCenter = 2,
  kTextAlignRight = 4,
};

class Canvas {
 public:
  virtual ~Canvas() = default;

  virtual void Save() = 0;
  virtual void Restore() = 0;
  virtual void Translate(int dx, int dy) = 0;
  virtual void ClipRect(const Rect& rect) = 0;

  // Paints `color` over the whole clip.
  virtual void DrawColor(Color color) = 0;
  virtual void FillRect(const Rect& rect, Color color) = 0;
  // Draws one line of text within `rect` (clipped to it), placed by `flags` (TextFlags;
  // left when none is set).
  virtual void DrawStringRect(std::u16string_view text, const FontList& font, Color color,
                              const Rect& rect, int flags) = 0;
};

}  // namespace ui
