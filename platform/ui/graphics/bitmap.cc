#include "platform/ui/graphics/bitmap.h"

#include <cstring>

#include "platform/ui/base/toolkit_libraries.h"

namespace ui {

namespace {

constexpr int kMaxSide = 32767;  // cairo's limit for image surfaces

}  // namespace

Bitmap::Bitmap(int width, int height, Alpha alpha) {
  if (width <= 0 || height <= 0 || width > kMaxSide || height > kMaxSide) return;
  SurfacePtr surface(Cairo().cairo_image_surface_create(
      alpha == Alpha::kOpaque ? CAIRO_FORMAT_RGB24 : CAIRO_FORMAT_ARGB32, width, height));
  if (Cairo().cairo_surface_status(surface.get()) != CAIRO_STATUS_SUCCESS) return;
  // New image surfaces are zeroed: transparent black, or black for the opaque format.
  surface_ = std::move(surface);
}

Bitmap Bitmap::ReadPng(const std::string& path) {
  SurfacePtr surface(Cairo().cairo_image_surface_create_from_png(path.c_str()));
  if (Cairo().cairo_surface_status(surface.get()) != CAIRO_STATUS_SUCCESS) return Bitmap();
  const cairo_format_t format = Cairo().cairo_image_surface_get_format(surface.get());
  if (format != CAIRO_FORMAT_ARGB32 && format != CAIRO_FORMAT_RGB24) return Bitmap();
  return Bitmap(std::move(surface));
}

Bitmap Bitmap::Copy() const {
  if (IsEmpty()) return Bitmap();
  Bitmap copy(width(), height(), IsOpaque() ? Alpha::kOpaque : Alpha::kTransparent);
  if (copy.IsEmpty()) return copy;
  Cairo().cairo_surface_flush(surface_.get());
  Cairo().cairo_surface_flush(copy.surface());
  const int stride = Cairo().cairo_image_surface_get_stride(surface_.get());
  const int copy_stride = Cairo().cairo_image_surface_get_stride(copy.surface());
  const unsigned char* from = Cairo().cairo_image_surface_get_data(surface_.get());
  unsigned char* to = Cairo().cairo_image_surface_get_data(copy.surface());
  for (int row = 0; row < height(); ++row) {
    std::memcpy(to + static_cast<size_t>(row) * copy_stride,
                from + static_cast<size_t>(row) * stride, static_cast<size_t>(width()) * 4);
  }
  Cairo().cairo_surface_mark_dirty(copy.surface());
  return copy;
}

int Bitmap::width() const {
  return IsEmpty() ? 0 : Cairo().cairo_image_surface_get_width(surface_.get());
}

int Bitmap::height() const {
  return IsEmpty() ? 0 : Cairo().cairo_image_surface_get_height(surface_.get());
}

bool Bitmap::IsOpaque() const {
  return !IsEmpty() && Cairo().cairo_image_surface_get_format(surface_.get()) == CAIRO_FORMAT_RGB24;
}

Color Bitmap::GetPixel(int x, int y) const {
  if (IsEmpty() || x < 0 || y < 0 || x >= width() || y >= height()) return 0;
  Cairo().cairo_surface_flush(surface_.get());
  const unsigned char* row =
      Cairo().cairo_image_surface_get_data(surface_.get()) +
      static_cast<size_t>(y) * Cairo().cairo_image_surface_get_stride(surface_.get());
  uint32_t pixel;
  std::memcpy(&pixel, row + static_cast<size_t>(x) * 4, sizeof(pixel));
  if (IsOpaque()) return pixel | 0xFF000000u;
  const uint32_t alpha = pixel >> 24;
  if (alpha == 0) return 0;
  // Cairo keeps premultiplied channels; undo that, rounding to nearest.
  auto channel = [&](int shift) {
    return static_cast<uint8_t>((((pixel >> shift) & 0xFF) * 255 + alpha / 2) / alpha);
  };
  return ColorFromArgb(static_cast<uint8_t>(alpha), channel(16), channel(8), channel(0));
}

bool Bitmap::WritePng(const std::string& path) const {
  if (IsEmpty()) return false;
  return Cairo().cairo_surface_write_to_png(surface_.get(), path.c_str()) == CAIRO_STATUS_SUCCESS;
}

}  // namespace ui
