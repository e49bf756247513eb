// libFuzzer target: DecodeImage on arbitrary bytes, read both as a picture and as an icon.
// Nothing may crash, and a decoded image must hold exactly its pixels.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "platform/ui/images/image_decoder.h"

// Claimed sizes beyond what a fuzz run may hold make the decoders' own allocations fail, as
// they would on a machine without that much memory, instead of ending the run.
extern "C" const char* __asan_default_options() {
  return "allocator_may_return_null=1:max_allocation_size_mb=1024";
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  for (const ui::ImageFileKind kind : {ui::ImageFileKind::kPicture, ui::ImageFileKind::kIcon}) {
    const ui::Image image = ui::DecodeImage(bytes, kind);
    const ui::ImageRep& rep = image.AsImageRep();
    if (rep.rgba.size() != static_cast<size_t>(rep.width) * static_cast<size_t>(rep.height) * 4) {
      abort();
    }
  }
  return 0;
}
