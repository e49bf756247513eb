// TextLayout: one line of text laid out with pango in a font list, over fontconfig's fonts,
// ready to be measured and drawn. The layouts share one process-wide pango context with fixed
// font options (greyscale antialiasing, slight hinting, hinted metrics) and sizes in pixels,
// so a text measures and draws the same whatever the machine's font settings and screen
// resolution. Line breaks are drawn as glyphs: the text stays on one line. Text that is not
// valid UTF-16 is laid out with U+FFFD in place of each bad part. The last few layouts made
// are kept and shared with a new layout of the same text and font, so text measured and then
// drawn is laid out once.
//
// Main (user-interface) thread only: pango's font map is not thread-safe.
#pragma once

#include <cairo.h>
#include <pango/pango-layout.h>

#include <memory>
#include <string_view>

#include "platform/ui/base/toolkit_libraries.h"
#include "platform/ui/graphics/color.h"
#include "platform/ui/graphics/font_list.h"

namespace ui {

class TextLayout {
 public:
  TextLayout(std::u16string_view text, const FontList& font);

  // The logical extent in whole pixels, rounded up.
  [[nodiscard]] int width() const { return width_; }
  [[nodiscard]] int height() const { return height_; }

  // Draws the text with the top-left corner of its logical extent at (x, y) in the user
  // space of `cairo`.
  void Draw(cairo_t* cairo, double x, double y, Color color) const;

 private:
  UniquePtr<PangoLayout, &PangoLibrary::g_object_unref> layout_;
  int width_ = 0;
  int height_ = 0;
};

// The width in pixels that `text` takes in `font`.
[[nodiscard]] int GetStringWidth(std::u16string_view text, const FontList& font);

}  // namespace ui
