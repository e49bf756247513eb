#include "platform/content/pages/icon_image.h"

#include <openssl/evp.h>

#include <vector>

namespace content {

std::string IconImage::ToDataUrl() const {
  if (png_.empty()) return std::string();
  std::vector<unsigned char> encoded(4 * ((png_.size() + 2) / 3) + 1);
  const int length =
      EVP_EncodeBlock(encoded.data(), reinterpret_cast<const unsigned char*>(png_.data()),
                      static_cast<int>(png_.size()));
  return "data:image/png;base64," +
         std::string(reinterpret_cast<const char*>(encoded.data()), static_cast<size_t>(length));
}

}  // namespace content
