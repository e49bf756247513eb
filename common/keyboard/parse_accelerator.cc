#include "common/keyboard/parse_accelerator.h"

#include <optional>
#include <utility>
#include <vector>

#include "common/keyboard/key_codes.h"
#include "platform/tasks/logging/logging.h"
#include "platform/tasks/logging/quote_for_log.h"
#include "platform/tasks/strings/string_split.h"
#include "platform/ui/events/key_code.h"

namespace host {

namespace {

bool IsAscii(std::string_view text) {
  for (const char c : text) {
    if (static_cast<unsigned char>(c) > 0x7F) return false;
  }
  return true;
}

// The modifier flag of a modifier key's code, or 0 for any other code.
int32_t ModifierOf(int32_t code) {
  switch (code) {
    case ui::kKeyShift:
      return ui::kShiftDown;
    case ui::kKeyControl:
      return ui::kControlDown;
    case ui::kKeyAlt:
      return ui::kAltDown;
    case ui::kKeySuper:
      return ui::kSuperDown;
    case ui::kKeyAltGr:
      return ui::kAltGrDown;
    default:
      return 0;
  }
}

// A refused text: one log line, and the same words for the caller.
bool Refuse(tasks::LogSeverity severity, std::string_view text, std::string_view detail,
            std::string* why) {
  std::string message = "Invalid accelerator: " + tasks::QuoteForLog(text) + ": ";
  message += detail;
  if (tasks::ShouldLog(severity)) tasks::WriteLogMessage(severity, __FILE__, __LINE__, message);
  if (why != nullptr) *why = std::move(message);
  return false;
}

}  // namespace

bool ParseAccelerator(std::string_view text, ui::Accelerator* out, std::string* why) {
  if (!IsAscii(text)) return Refuse(tasks::LogSeverity::kError, text, "not ASCII", why);
  const std::vector<std::string> tokens =
      tasks::SplitString(text, "+", tasks::SplitWhitespace::kTrim, tasks::SplitParts::kAll);
  int32_t key_code = 0;
  const std::string* key_token = nullptr;
  int32_t modifiers = 0;
  std::optional<char16_t> shifted_char;
  for (const std::string& token : tokens) {
    const int32_t code = LookUpKeyName(token, &shifted_char);
    if (code == 0) {
      const std::string detail =
          token.empty() ? "empty key name" : "unknown key name " + tasks::QuoteForLog(token);
      return Refuse(tasks::LogSeverity::kWarning, text, detail, why);
    }
    if (shifted_char) modifiers |= ui::kShiftDown;
    if (const int32_t modifier = ModifierOf(code)) {
      modifiers |= modifier;
      continue;
    }
    if (key_token != nullptr) {
      const std::string detail =
          "two keys, " + tasks::QuoteForLog(*key_token) + " and " + tasks::QuoteForLog(token);
      return Refuse(tasks::LogSeverity::kWarning, text, detail, why);
    }
    key_code = code;
    key_token = &token;
  }
  if (key_code == 0) return Refuse(tasks::LogSeverity::kWarning, text, "no key", why);
  ui::Accelerator accelerator(key_code, modifiers);
  accelerator.set_shifted_char(shifted_char);
  *out = accelerator;
  return true;
}

}  // namespace host
