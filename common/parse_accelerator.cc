/*
 * Splits the text at "+" and turns each token into a key code in one pass. Codes of modifier keys
 * only add flags, so their order and repetition do not matter, while any other code replaces the
 * key found so far. The result is built once a key is known.
 */
#include "common/parse_accelerator.h"

#include <optional>
#include <string>
#include <vector>

#include "common/key_codes.h"
#include "platform/tasks/log_message.h"
#include "platform/tasks/string_split.h"

namespace host {

namespace {

bool IsAscii(std::string_view text) {
  for (const char c : text) {
    // Where char is signed, bytes above 0x7F are negative and would pass this test without the
    // cast.
    if (static_cast<unsigned char>(c) > 0x7F) return false;
  }
  return true;
}

}  // namespace

bool ParseAccelerator(std::string_view text, ui::Accelerator* out) {
  if (!IsAscii(text)) {
    TASKS_LOG(kError) << "The accelerator text is not ASCII";
    return false;
  }
  const std::vector<std::string> tokens =
      tasks::SplitString(text, "+", tasks::SplitWhitespace::kTrim, tasks::SplitParts::kAll);
  int32_t key_code = 0;
  int32_t modifiers = 0;
  std::optional<char16_t> shifted_char;
  for (const std::string& token : tokens) {
    const int32_t code = KeyCodeFromName(token, &shifted_char);
    // A character that needs Shift sets the flag even when the text names no Shift.
    if (shifted_char) modifiers |= ui::kShiftDown;
    switch (code) {
      case 0x10:
        modifiers |= ui::kShiftDown;
        break;
      case 0x11:
        modifiers |= ui::kControlDown;
        break;
      case 0x12:
        modifiers |= ui::kAltDown;
        break;
      case 0x5B:
        modifiers |= ui::kSuperDown;
        break;
      case 0xE1:
        modifiers |= ui::kAltGrDown;
        break;
      default:
        key_code = code;
        break;
    }
  }
  // Modifiers alone, as in "Ctrl+Shift", leave the key at 0 and end here.
  if (key_code == 0) {
    TASKS_LOG(kWarning) << "Invalid accelerator: \"" << text << "\"";
    return false;
  }
  ui::Accelerator accelerator(key_code, modifiers);
  accelerator.set_shifted_char(shifted_char);
  *out = accelerator;
  return true;
}

}  // namespace host
