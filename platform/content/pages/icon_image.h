// IconImage: a page icon as PNG bytes. A plain value; any thread.
#pragma once

#include <string>

namespace content {

class IconImage {
 public:
  IconImage() = default;
  explicit IconImage(std::string png) : png_(std::move(png)) {}

  [[nodiscard]] bool IsEmpty() const { return png_.empty(); }
  // "data:image/png;base64,..."; empty for an empty image.
  [[nodiscard]] std::string ToDataUrl() const;

 private:
  std::string png_;
};

}  // namespace content
