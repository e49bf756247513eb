// Decoding of encoded image files into an Image with gdk-pixbuf. PNG and JPEG are recognised
// by their signatures; icon files (the .ico format) are decoded only when asked for. Anything
// else, damaged data included, gives an empty image. Any thread; the decoders keep no state.
#pragma once

#include <string_view>

#include "platform/ui/images/image.h"

namespace ui {

enum class ImageFileKind {
  kPicture,  // PNG or JPEG, told apart by the first bytes
  kIcon,
};

[[nodiscard]] Image DecodeImage(std::string_view bytes, ImageFileKind kind);

}  // namespace ui
