// ImageObject: the script class of images, a wrapper around one ui::Image. Scripts get
// such objects from the host and hand them back wherever an image is accepted. Owned by its
// wrapper; isolate's thread only.
#pragma once

#include <v8.h>

#include <utility>

#include "platform/script/script_wrappable.h"
#include "platform/tasks/files/file_path.h"
#include "platform/ui/images/image.h"

namespace host {

class ImageObject final : public script::ScriptWrappable {
 public:
  static constexpr script::WrapperTypeInfo kWrapperTypeInfo{"Image"};

  // A new wrapped object with its wrapper; both empty when no wrapper could be made.
  struct Handle {
    v8::Local<v8::Object> wrapper;
    ImageObject* object = nullptr;
  };

  [[nodiscard]] static Handle Create(v8::Isolate* isolate, ui::Image image);
  // Loads the file at `path`, made absolute first (this blocks): a ".ico" file as an icon,
  // anything else as PNG or JPEG, also from inside packed archives. The image is empty when
  // the file cannot be read or decoded.
  [[nodiscard]] static Handle CreateFromPath(v8::Isolate* isolate, const tasks::FilePath& path);

  [[nodiscard]] const ui::Image& image() const { return image_; }

  const script::WrapperTypeInfo* GetWrapperTypeInfo() const override { return &kWrapperTypeInfo; }

 private:
  explicit ImageObject(ui::Image image) : image_(std::move(image)) {}

  const ui::Image image_;
};

}  // namespace host
