#include "platform/ui/images/image_decoder.h"

#include <gdk-pixbuf/gdk-pixbuf.h>

#include <cstdint>
#include <cstring>
#include <memory>

#include "platform/ui/base/deleter.h"

namespace ui {

namespace {

using LoaderPtr = UniquePtr<GdkPixbufLoader, &g_object_unref>;

bool StartsWith(std::string_view bytes, std::string_view prefix) {
  return bytes.substr(0, prefix.size()) == prefix;
}

// The gdk-pixbuf module for the bytes, or null for a kind that is not read.
const char* LoaderType(std::string_view bytes, ImageFileKind kind) {
  if (kind == ImageFileKind::kIcon) return "ico";
  if (StartsWith(bytes, "\x89PNG\r\n\x1a\n")) return "png";
  if (StartsWith(bytes, "\xff\xd8\xff")) return "jpeg";
  return nullptr;
}

// The decoded pixels in straight RGBA, whatever layout the module chose.
ImageRep ToImageRep(GdkPixbuf* pixbuf) {
  ImageRep rep;
  if (gdk_pixbuf_get_colorspace(pixbuf) != GDK_COLORSPACE_RGB ||
      gdk_pixbuf_get_bits_per_sample(pixbuf) != 8) {
    return rep;
  }
  const int width = gdk_pixbuf_get_width(pixbuf);
  const int height = gdk_pixbuf_get_height(pixbuf);
  const int channels = gdk_pixbuf_get_n_channels(pixbuf);
  const bool alpha = gdk_pixbuf_get_has_alpha(pixbuf);
  if (width <= 0 || height <= 0 || channels != (alpha ? 4 : 3)) return rep;
  const int stride = gdk_pixbuf_get_rowstride(pixbuf);
  const guint8* pixels = gdk_pixbuf_read_pixels(pixbuf);
  rep.width = width;
  rep.height = height;
  rep.rgba.resize(static_cast<size_t>(width) * static_cast<size_t>(height) * 4);
  uint8_t* out = rep.rgba.data();
  for (int y = 0; y < height; ++y) {
    const guint8* row = pixels + static_cast<ptrdiff_t>(y) * stride;
    if (alpha) {
      std::memcpy(out, row, static_cast<size_t>(width) * 4);
      out += static_cast<size_t>(width) * 4;
      continue;
    }
    for (int x = 0; x < width; ++x) {
      *out++ = row[x * 3];
      *out++ = row[x * 3 + 1];
      *out++ = row[x * 3 + 2];
      *out++ = 0xff;
    }
  }
  return rep;
}

}  // namespace

Image DecodeImage(std::string_view bytes, ImageFileKind kind) {
  const char* type = LoaderType(bytes, kind);
  if (type == nullptr || bytes.empty()) return Image();
  GError* raw_error = nullptr;
  const LoaderPtr loader(gdk_pixbuf_loader_new_with_type(type, &raw_error));
  UniquePtr<GError, &g_error_free> error(raw_error);
  if (!loader) return Image();
  raw_error = nullptr;
  const bool written = gdk_pixbuf_loader_write(
      loader.get(), reinterpret_cast<const guchar*>(bytes.data()), bytes.size(), &raw_error);
  error.reset(raw_error);
  raw_error = nullptr;
  // Close even after a failed write: the loader wants it before it is released.
  const bool closed = gdk_pixbuf_loader_close(loader.get(), &raw_error);
  error.reset(raw_error);
  if (!written || !closed) return Image();
  GdkPixbuf* pixbuf = gdk_pixbuf_loader_get_pixbuf(loader.get());
  if (pixbuf == nullptr) return Image();
  return Image(ToImageRep(pixbuf));
}

}  // namespace ui
