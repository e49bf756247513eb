// libFuzzer target: ParseAccelerator on arbitrary text. Nothing may crash, and a text that
// parses must name a key and only the five modifier flags.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "common/keyboard/parse_accelerator.h"
#include "platform/tasks/logging/logging.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  // Every refused text is logged; the log would drown the run.
  tasks::SetMinLogSeverity(tasks::LogSeverity::kFatal);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  ui::Accelerator accelerator;
  if (host::ParseAccelerator(text, &accelerator)) {
    constexpr int32_t kModifiers =
        ui::kShiftDown | ui::kControlDown | ui::kAltDown | ui::kSuperDown | ui::kAltGrDown;
    if (accelerator.key_code() == 0 || (accelerator.modifiers() & ~kModifiers) != 0) abort();
  }
  return 0;
}
