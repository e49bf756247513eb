// libFuzzer target: ResourcePack::FromBytes on arbitrary bytes, then a lookup of every
// identifier the table names and of a few it may not. Nothing may crash or read outside the
// bytes, and what an accepted pack hands out must lie inside it.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "platform/content/resources/resource_pack.h"
#include "platform/tasks/logging/logging.h"

extern "C" int LLVMFuzzerInitialize(int* /*argc*/, char*** /*argv*/) {
  // A line for each refused input would swamp the fuzzer's own output.
  tasks::SetMinLogSeverity(tasks::LogSeverity::kFatal);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string bytes(reinterpret_cast<const char*>(data), size);
  const std::unique_ptr<content::ResourcePack> pack =
      content::ResourcePack::FromBytes(bytes, "fuzz");
  if (!pack) return 0;
  size_t total = 0;
  for (size_t entry = 8; entry + 4 <= size && entry < 8 + 8 * size_t{pack->entry_count()};
       entry += 8) {
    const uint32_t identifier =
        static_cast<uint32_t>(data[entry]) | static_cast<uint32_t>(data[entry + 1]) << 8 |
        static_cast<uint32_t>(data[entry + 2]) << 16 | static_cast<uint32_t>(data[entry + 3]) << 24;
    const auto found = pack->Get(identifier);
    if (!found) __builtin_trap();
    total += found->size();
  }
  if (total > size) __builtin_trap();
  for (const uint32_t identifier : {0u, 242u, 11500u, 0xFFFFFFFFu}) {
    if (const auto found = pack->Get(identifier); found && found->size() > size) __builtin_trap();
  }
  return 0;
}
