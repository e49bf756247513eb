#include "common/key_codes.h"

#include <array>
#include <charconv>

#include "platform/tasks/ascii_case.h"
#include "platform/tasks/log_message.h"
#include "platform/tasks/quote_for_log.h"

namespace host {

namespace {

// Names must be stored in lower case, since the token is lowercased before the exact comparison.
// Several names may share a code, as "esc" and "escape" do.
struct KeyName {
  std::string_view name;
  int32_t code;
};

// Tried in this order; "plus" is the one name that also gives a shifted character.
constexpr std::array<KeyName, 56> kKeyNames = {{
    {"ctrl", 0x11},
    {"control", 0x11},
    {"super", 0x5B},
    {"win", 0x5B},
    {"windows", 0x5B},
    {"meta", 0x5B},
    {"controlorcommand", 0x11},
    {"ctrlorcmd", 0x11},
    {"alt", 0x12},
    {"option", 0x12},
    {"shift", 0x10},
    {"altgr", 0xE1},
    {"plus", 0xBB},
    {"capslock", 0x14},
    {"numlock", 0x90},
    {"scrolllock", 0x91},
    {"tab", 0x09},
    {"num0", 0x60},
    {"num1", 0x61},
    {"num2", 0x62},
    {"num3", 0x63},
    {"num4", 0x64},
    {"num5", 0x65},
    {"num6", 0x66},
    {"num7", 0x67},
    {"num8", 0x68},
    {"num9", 0x69},
    {"numadd", 0x6B},
    {"nummult", 0x6A},
    {"numdec", 0x6E},
    {"numsub", 0x6D},
    {"numdiv", 0x6F},
    {"space", 0x20},
    {"backspace", 0x08},
    {"delete", 0x2E},
    {"insert", 0x2D},
    {"enter", 0x0D},
    {"return", 0x0D},
    {"up", 0x26},
    {"down", 0x28},
    {"left", 0x25},
    {"right", 0x27},
    {"home", 0x24},
    {"end", 0x23},
    {"pageup", 0x21},
    {"pagedown", 0x22},
    {"esc", 0x1B},
    {"escape", 0x1B},
    {"volumemute", 0xAD},
    {"volumeup", 0xAF},
    {"volumedown", 0xAE},
    {"medianexttrack", 0xB0},
    {"mediaprevioustrack", 0xB1},
    {"mediastop", 0xB2},
    {"mediaplaypause", 0xB3},
    {"printscreen", 0x2C},
}};

constexpr int32_t kPlusCode = 0xBB;
// Function key codes are consecutive from here, so F24 is 0x70 - 1 + 24 = 0x87.
constexpr int32_t kF1Code = 0x70;

// "F" and what follows it, which names a function key when it is a number from 1 to 24.
bool StartsLikeFunctionKey(std::string_view token) {
  return !token.empty() && (token[0] == 'f' || token[0] == 'F');
}

// Codes and the Shift state of the printable characters 0x20 to 0x7E on the US layout.
struct CharacterKey {
  int32_t code;
  bool shifted;
};

// Letters of either case give the same code unshifted: 'c' and 'C' are both 0x41 + 2 = 0x43.
// Digits map to their own character value, and the symbol above a digit gives that digit's code
// with the shift mark, so '7' and '&' both give 0x37.
constexpr CharacterKey PrintableKey(char c) {
  if (c >= 'a' && c <= 'z') return {0x41 + (c - 'a'), false};
  if (c >= 'A' && c <= 'Z') return {0x41 + (c - 'A'), false};
  if (c >= '0' && c <= '9') return {0x30 + (c - '0'), false};
  switch (c) {
    case ' ':
      return {0x20, false};
    case ')':
      return {0x30, true};
    case '!':
      return {0x31, true};
    case '@':
      return {0x32, true};
    case '#':
      return {0x33, true};
    case '$':
      return {0x34, true};
    case '%':
      return {0x35, true};
    case '^':
      return {0x36, true};
    case '&':
      return {0x37, true};
    case '*':
      return {0x38, true};
    case '(':
      return {0x39, true};
    case ';':
      return {0xBA, false};
    case ':':
      return {0xBA, true};
    case '=':
      return {0xBB, false};
    case '+':
      return {0xBB, true};
    case ',':
      return {0xBC, false};
    case '<':
      return {0xBC, true};
    case '-':
      return {0xBD, false};
    case '_':
      return {0xBD, true};
    case '.':
      return {0xBE, false};
    case '>':
      return {0xBE, true};
    case '/':
      return {0xBF, false};
    case '?':
      return {0xBF, true};
    case '`':
      return {0xC0, false};
    case '~':
      return {0xC0, true};
    case '[':
      return {0xDB, false};
    case '{':
      return {0xDB, true};
    case '\\':
      return {0xDC, false};
    case '|':
      return {0xDC, true};
    case ']':
      return {0xDD, false};
    case '}':
      return {0xDD, true};
    case '\'':
      return {0xDE, false};
    case '"':
      return {0xDE, true};
    default:
      return {0, false};
  }
}

}  // namespace

// `shifted` is written on every path, so the caller may read it even when the result is 0.
int32_t KeyCodeFromCharacter(char16_t character, bool* shifted) {
  *shifted = false;
  switch (character) {
    case 0x08:
      return 0x08;  // backspace
    case 0x09:
      return 0x09;  // tab
    case 0x0A:
    case 0x0D:
      return 0x0D;  // line end
    case 0x1B:
      return 0x1B;  // escape
    case 0x7F:
      return 0x2E;  // delete
    default:
      break;
  }
  // Bounds the value before the narrowing cast below; a character such as 0x0141 would otherwise
  // be cut to 0x41 and taken for 'A'.
  if (character < 0x20 || character > 0x7E) return 0;
  const CharacterKey key = PrintableKey(static_cast<char>(character));
  *shifted = key.shifted;
  return key.code;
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
    if (key.code == kPlusCode) *shifted_char = u'+';
    return key.code;
  }
  if (StartsLikeFunctionKey(lower)) {
    const std::string_view digits = std::string_view(lower).substr(1);
    int number = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), number);
    if (!digits.empty() && error == std::errc() && end == digits.data() + digits.size() &&
        number >= 1 && number <= 24) {
      return kF1Code - 1 + number;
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
