#include "platform/ui/images/image.h"

namespace ui {

const ImageRep& Image::AsImageRep() const {
  static const ImageRep kEmpty;
  return rep_ ? *rep_ : kEmpty;
}

}  // namespace ui
