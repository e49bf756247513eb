// Image: an immutable image, empty or holding one bitmap. Copies share the bitmap, so copying
// is cheap; any thread may read it.
#pragma once

#include <memory>
#include <utility>

#include "platform/ui/images/image_rep.h"

namespace ui {

class Image {
 public:
  Image() = default;
  explicit Image(ImageRep rep)
      : rep_(rep.IsEmpty() ? nullptr : std::make_shared<const ImageRep>(std::move(rep))) {}

  [[nodiscard]] bool IsEmpty() const { return rep_ == nullptr; }
  // The single-resolution bitmap; an empty one for an empty image.
  [[nodiscard]] const ImageRep& AsImageRep() const;

  [[nodiscard]] int32_t Width() const { return rep_ ? rep_->width : 0; }
  [[nodiscard]] int32_t Height() const { return rep_ ? rep_->height : 0; }

 private:
  std::shared_ptr<const ImageRep> rep_;
};

}  // namespace ui
