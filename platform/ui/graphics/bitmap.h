// Bitmap: an image in memory that a CairoCanvas can paint on, as a cairo image surface of
// 32-bit pixels, opaque or with alpha. Empty when its size is not positive or too large for
// cairo (more than 32767 pixels a side). Copies are explicit (Copy); moves are cheap. Use on
// one thread at a time.
#pragma once

#include <cairo.h>

#include <memory>
#include <string>

#include "platform/ui/base/toolkit_libraries.h"
#include "platform/ui/graphics/color.h"

namespace ui {

class Bitmap {
 public:
  enum class Alpha { kOpaque, kTransparent };

  Bitmap() = default;
  // A bitmap cleared to transparent black (opaque black when opaque).
  Bitmap(int width, int height, Alpha alpha);

  // The PNG file's image; an empty bitmap when the file cannot be read as a PNG.
  [[nodiscard]] static Bitmap ReadPng(const std::string& path);

  [[nodiscard]] Bitmap Copy() const;

  [[nodiscard]] bool IsEmpty() const { return surface_ == nullptr; }
  [[nodiscard]] int width() const;
  [[nodiscard]] int height() const;
  [[nodiscard]] bool IsOpaque() const;
  // The pixel at (x, y), not premultiplied; 0 outside the bitmap.
  [[nodiscard]] Color GetPixel(int x, int y) const;

  // Writes the image as a PNG file; false when the bitmap is empty or the file cannot be
  // written.
  [[nodiscard]] bool WritePng(const std::string& path) const;

  // The surface to paint on; null when empty. The bitmap keeps its reference.
  [[nodiscard]] cairo_surface_t* surface() const { return surface_.get(); }

 private:
  struct SurfaceRelease {
    void operator()(cairo_surface_t* surface) const { Cairo().cairo_surface_destroy(surface); }
  };
  using SurfacePtr = std::unique_ptr<cairo_surface_t, SurfaceRelease>;

  explicit Bitmap(SurfacePtr surface) : surface_(std::move(surface)) {}

  SurfacePtr surface_;
};

}  // namespace ui
