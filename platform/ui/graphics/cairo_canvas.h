// CairoCanvas: a Canvas that paints real pixels with cairo onto a surface (a Bitmap's, or a
// window's), and draws text with pango through TextLayout. The canvas keeps a reference to
// the surface and flushes its painting into it when destroyed. Main (user-interface) thread
// only, as text layout is.
#pragma once

#include <cairo.h>

#include <memory>

#include "platform/ui/base/toolkit_libraries.h"
#include "platform/ui/graphics/bitmap.h"
#include "platform/ui/graphics/canvas.h"

namespace ui {

class CairoCanvas final : public Canvas {
 public:
  explicit CairoCanvas(cairo_surface_t* surface);
  // Paints on the bitmap's pixels; the bitmap must outlive the canvas and not be empty.
  explicit CairoCanvas(Bitmap& bitmap) : CairoCanvas(bitmap.surface()) {}
  CairoCanvas(const CairoCanvas&) = delete;
  CairoCanvas& operator=(const CairoCanvas&) = delete;
  ~CairoCanvas() override;

  void Save() override;
  void Restore() override;
  void Translate(int dx, int dy) override;
  void ClipRect(const Rect& rect) override;
  void DrawColor(Color color) override;
  void FillRect(const Rect& rect, Color color) override;
  void DrawStringRect(std::u16string_view text, const FontList& font, Color color, const Rect& rect,
                      int flags) override;

  // Paints `bitmap` with its top-left corner at (x, y), blended over what is there.
  void DrawBitmap(const Bitmap& bitmap, int x, int y);

 private:
  struct ContextRelease {
    void operator()(cairo_t* cairo) const { Cairo().cairo_destroy(cairo); }
  };

  std::unique_ptr<cairo_t, ContextRelease> cairo_;
  int save_depth_ = 0;
};

}  // namespace ui
