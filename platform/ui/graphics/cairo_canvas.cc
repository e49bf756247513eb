#include "platform/ui/graphics/cairo_canvas.h"

#include "platform/tasks/logging/check.h"
#include "platform/ui/base/toolkit_libraries.h"
#include "platform/ui/geometry/geometry_operations.h"
#include "platform/ui/graphics/text_layout.h"

namespace ui {

namespace {

void SetSource(cairo_t* cairo, Color color) {
  Cairo().cairo_set_source_rgba(cairo, ColorRed(color) / 255.0, ColorGreen(color) / 255.0,
                                ColorBlue(color) / 255.0, ColorAlpha(color) / 255.0);
}

void AddRectangle(cairo_t* cairo, const Rect& rect) {
  Cairo().cairo_rectangle(cairo, rect.x, rect.y, rect.width, rect.height);
}

}  // namespace

CairoCanvas::CairoCanvas(cairo_surface_t* surface) : cairo_(Cairo().cairo_create(surface)) {
  TASKS_CHECK(surface != nullptr);
}

CairoCanvas::~CairoCanvas() { Cairo().cairo_surface_flush(Cairo().cairo_get_target(cairo_.get())); }

void CairoCanvas::Save() {
  Cairo().cairo_save(cairo_.get());
  ++save_depth_;
}

void CairoCanvas::Restore() {
  // An unmatched restore would put the cairo context into its error state for good.
  if (save_depth_ == 0) return;
  Cairo().cairo_restore(cairo_.get());
  --save_depth_;
}

void CairoCanvas::Translate(int dx, int dy) { Cairo().cairo_translate(cairo_.get(), dx, dy); }

void CairoCanvas::ClipRect(const Rect& rect) {
  AddRectangle(cairo_.get(), rect);
  Cairo().cairo_clip(cairo_.get());
}

void CairoCanvas::DrawColor(Color color) {
  SetSource(cairo_.get(), color);
  Cairo().cairo_paint(cairo_.get());
}

void CairoCanvas::FillRect(const Rect& rect, Color color) {
  SetSource(cairo_.get(), color);
  AddRectangle(cairo_.get(), rect);
  Cairo().cairo_fill(cairo_.get());
}

void CairoCanvas::DrawBitmap(const Bitmap& bitmap, int x, int y) {
  if (bitmap.IsEmpty()) return;
  Cairo().cairo_surface_flush(bitmap.surface());
  Cairo().cairo_set_source_surface(cairo_.get(), bitmap.surface(), x, y);
  Cairo().cairo_paint(cairo_.get());
}

void CairoCanvas::DrawStringRect(std::u16string_view text, const FontList& font, Color color,
                                 const Rect& rect, int flags) {
  if (RectIsEmpty(rect) || text.empty()) return;
  const TextLayout layout(text, font);
  // Whole-pixel offsets keep the glyphs on the pixel grid that the text was measured on.
  const long long spare_width = static_cast<long long>(rect.width) - layout.width();
  long long dx = 0;
  if (flags & kTextAlignRight) {
    dx = spare_width;
  } else if (flags & kTextAlignCenter) {
    dx = spare_width / 2;
  }
  const long long dy = (static_cast<long long>(rect.height) - layout.height()) / 2;
  cairo_t* cairo = cairo_.get();
  Cairo().cairo_save(cairo);
  AddRectangle(cairo, rect);
  Cairo().cairo_clip(cairo);
  layout.Draw(cairo, static_cast<double>(rect.x + dx), static_cast<double>(rect.y + dy), color);
  Cairo().cairo_restore(cairo);
}

}  // namespace ui
