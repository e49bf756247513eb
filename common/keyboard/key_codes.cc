#include "common/keyboard/key_codes.h"

#include <array>
#include <charconv>

#include "platform/content/input/us_keyboard_layout.h"
#include "platform/tasks/logging/log_message.h"
#include "platform/tasks/logging/quote_for_log.h"
#include "platform/tasks/strings/ascii_case.h"
#include "platform/ui/events/key_code.h"

namespace host {

namespace {

struct KeyName {
  std::string_view name;
  int32_t code;
};

// Tried in this order; "plus" is the one name that also gives a shifted character.
constexpr std::array<KeyName, 56> kKeyNames = {{
    {"ctrl", ui::kKeyControl},
    {"control", ui::kKeyControl},
    {"super", ui::kKeySuper},
    {"win", ui::kKeySuper},
    {"windows", ui::kKeySuper},
    {"meta", ui::kKeySuper},
    {"controlorcommand", ui::kKeyControl},
    {"ctrlorcmd", ui::kKeyControl},
    {"alt", ui::kKeyAlt},
    {"option", ui::kKeyAlt},
    {"shift", ui::kKeyShift},
    {"altgr", ui::kKeyAltGr},
    {"plus", ui::kKeyEqual},
    {"capslock", ui::kKeyCapsLock},
    {"numlock", ui::kKeyNumLock},
    {"scrolllock", ui::kKeyScrollLock},
    {"tab", ui::kKeyTab},
    {"num0", ui::kKeyNumpad0},
    {"num1", ui::kKeyNumpad0 + 1},
    {"num2", ui::kKeyNumpad0 + 2},
    {"num3", ui::kKeyNumpad0 + 3},
    {"num4", ui::kKeyNumpad0 + 4},
    {"num5", ui::kKeyNumpad0 + 5},
    {"num6", ui::kKeyNumpad0 + 6},
    {"num7", ui::kKeyNumpad0 + 7},
    {"num8", ui::kKeyNumpad0 + 8},
    {"num9", ui::kKeyNumpad0 + 9},
    {"numadd", ui::kKeyNumpadAdd},
    {"nummult", ui::kKeyNumpadMultiply},
    {"numdec", ui::kKeyNumpadDecimal},
    {"numsub", ui::kKeyNumpadSubtract},
    {"numdiv", ui::kKeyNumpadDivide},
    {"space", ui::kKeySpace},
    {"backspace", ui::kKeyBackspace},
    {"delete", ui::kKeyDelete},
    {"insert", ui::kKeyInsert},
    {"enter", ui::kKeyReturn},
    {"return", ui::kKeyReturn},
    {"up", ui::kKeyUp},
    {"down", ui::kKeyDown},
    {"left", ui::kKeyLeft},
    {"right", ui::kKeyRight},
    {"home", ui::kKeyHome},
    {"end", ui::kKeyEnd},
    {"pageup", ui::kKeyPageUp},
    {"pagedown", ui::kKeyPageDown},
    {"esc", ui::kKeyEscape},
    {"escape", ui::kKeyEscape},
    {"volumemute", ui::kKeyVolumeMute},
    {"volumeup", ui::kKeyVolumeUp},
    {"volumedown", ui::kKeyVolumeDown},
    {"medianexttrack", ui::kKeyMediaNextTrack},
    {"mediaprevioustrack", ui::kKeyMediaPreviousTrack},
    {"mediastop", ui::kKeyMediaStop},
    {"mediaplaypause", ui::kKeyMediaPlayPause},
    {"printscreen", ui::kKeyPrintScreen},
}};

// The control characters that name keys of their own.
struct ControlCharacterKey {
  char16_t character;
  int32_t code;
};
constexpr std::array<ControlCharacterKey, 6> kControlCharacterKeys = {{
    {0x08, ui::kKeyBackspace},
    {0x09, ui::kKeyTab},
    {0x0A, ui::kKeyReturn},
    {0x0D, ui::kKeyReturn},
    {0x1B, ui::kKeyEscape},
    {0x7F, ui::kKeyDelete},
}};

// "F" and what follows it, which names a function key when it is a number from 1 to 24.
bool StartsLikeFunctionKey(std::string_view token) {
  return !token.empty() && (token[0] == 'f' || token[0] == 'F');
}

}  // namespace

int32_t KeyCodeFromCharacter(char16_t character, bool* shifted) {
  *shifted = false;
  for (const ControlCharacterKey& key : kControlCharacterKeys) {
    if (key.character == character) return key.code;
  }
  if (character < 0x20 || character > 0x7E) return 0;
  const int32_t code = content::UsLayoutKeyCodeForCharacter(character, shifted);
  // A capital letter names its key; Shift is a modifier of its own in accelerators.
  if (character >= u'A' && character <= u'Z') *shifted = false;
  return code;
}

int32_t LookUpKeyName(std::string_view token, std::optional<char16_t>* shifted_char) {
  if (token.size() == 1) {
    bool shifted = false;
    const auto character = static_cast<char16_t>(static_cast<unsigned char>(token[0]));
    const int32_t code = KeyCodeFromCharacter(character, &shifted);
    if (shifted) *shifted_char = character;
    return code;
  }
  const std::string lower = tasks::ToLowerAscii(token);
  for (const KeyName& key : kKeyNames) {
    if (lower != key.name) continue;
    if (key.code == ui::kKeyEqual) *shifted_char = u'+';
    return key.code;
  }
  if (StartsLikeFunctionKey(lower)) {
    const std::string_view digits = std::string_view(lower).substr(1);
    int number = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), number);
    if (!digits.empty() && error == std::errc() && end == digits.data() + digits.size() &&
        number >= 1 && number <= ui::kFunctionKeyCount) {
      return ui::kKeyF1 - 1 + number;
    }
  }
  return 0;
}

int32_t KeyCodeFromName(std::string_view token, std::optional<char16_t>* shifted_char) {
  const int32_t code = LookUpKeyName(token, shifted_char);
  if (code != 0 || token.size() == 1) return code;
  if (StartsLikeFunctionKey(token)) {
    TASKS_LOG(kWarning) << "Invalid function key: " << tasks::QuoteForLog(token);
  } else if (token.size() >= 3) {
    TASKS_LOG(kWarning) << "Unknown key name: " << tasks::QuoteForLog(token);
  }
  return 0;
}

}  // namespace host
