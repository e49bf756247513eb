/*
 * Checks how shortcut text becomes an ui::Accelerator, and why text is refused. ParseAccelerator
 * splits the text at plus signs and sorts the pieces into modifier flags and one key; a single
 * character is mapped to a key code by the US layout, with Shift added when the character needs
 * it. Refusals return false, give a one-line reason and leave the accelerator unchanged. The last
 * test covers the ordering, which ignores the remembered shifted character.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "common/keyboard/key_codes.h"
#include "common/keyboard/parse_accelerator.h"
#include "platform/tasks/logging/quote_for_log.h"
#include "platform/ui/events/accelerator.h"

namespace host {
namespace {

TEST(AcceleratorTextTest, ParsesKeysAndModifiers) {
  // The expected fields are the key code, the flags joined by OR, and the character kept when the
  // text itself implied Shift. For "Ctrl+!" that is the code of the 1 key, 0x31, with Control and
  // Shift and '!'. "control+shift+a" names Shift itself, so no character is kept. Repeated or
  // synonymous modifiers, such as "Meta+Windows", set one flag once.
  struct Case {
    const char* text;
    int32_t key_code;
    int32_t modifiers;
    std::optional<char16_t> shifted;
  } const cases[] = {
      {"Ctrl+A", 0x41, ui::kControlDown, {}},
      {"control+shift+a", 0x41, ui::kControlDown | ui::kShiftDown, {}},
      {"CtrlOrCmd+Alt+Delete", 0x2E, ui::kControlDown | ui::kAltDown, {}},
      {"ControlOrCommand+Option+F4", 0x73, ui::kControlDown | ui::kAltDown, {}},
      {"Super+Space", 0x20, ui::kSuperDown, {}},
      {"Win+Tab", 0x09, ui::kSuperDown, {}},
      {"Meta+Windows+Up", 0x26, ui::kSuperDown, {}},
      {"AltGr+E", 0x45, ui::kAltGrDown, {}},
      {" Ctrl + Shift + Z ", 0x5A, ui::kControlDown | ui::kShiftDown, {}},
      {"F1", 0x70, 0, {}},
      {"f24", 0x87, 0, {}},
      {"F01", 0x70, 0, {}},
      // A character typed with Shift adds Shift and is kept.
      {"Ctrl+!", 0x31, ui::kControlDown | ui::kShiftDown, u'!'},
      {"Ctrl+Plus", 0xBB, ui::kControlDown | ui::kShiftDown, u'+'},
      {"Alt+=", 0xBB, ui::kAltDown, {}},
      {"Ctrl+?", 0xBF, ui::kControlDown | ui::kShiftDown, u'?'},
      // Modifiers may follow the key.
      {"Q+Ctrl", 0x51, ui::kControlDown, {}},
      {"Ctrl+Ctrl+Q", 0x51, ui::kControlDown, {}},
      {"Num0", 0x60, 0, {}},
      {"num9", 0x69, 0, {}},
      {"NumAdd", 0x6B, 0, {}},
      {"NumMult", 0x6A, 0, {}},
      {"NumDec", 0x6E, 0, {}},
      {"NumSub", 0x6D, 0, {}},
      {"NumDiv", 0x6F, 0, {}},
      {"Enter", 0x0D, 0, {}},
      {"Return", 0x0D, 0, {}},
      {"Esc", 0x1B, 0, {}},
      {"Escape", 0x1B, 0, {}},
      {"PageUp", 0x21, 0, {}},
      {"PageDown", 0x22, 0, {}},
      {"Home", 0x24, 0, {}},
      {"End", 0x23, 0, {}},
      {"Left", 0x25, 0, {}},
      {"Right", 0x27, 0, {}},
      {"Down", 0x28, 0, {}},
      {"Insert", 0x2D, 0, {}},
      {"Backspace", 0x08, 0, {}},
      {"CapsLock", 0x14, 0, {}},
      {"NumLock", 0x90, 0, {}},
      {"ScrollLock", 0x91, 0, {}},
      {"VolumeMute", 0xAD, 0, {}},
      {"VolumeUp", 0xAF, 0, {}},
      {"VolumeDown", 0xAE, 0, {}},
      {"MediaNextTrack", 0xB0, 0, {}},
      {"MediaPreviousTrack", 0xB1, 0, {}},
      {"MediaStop", 0xB2, 0, {}},
      {"MediaPlayPause", 0xB3, 0, {}},
      {"PrintScreen", 0x2C, 0, {}},
  };
  for (const Case& c : cases) {
    // A new accelerator per case, so a shifted character kept by one text cannot leak into the
    // next.
    ui::Accelerator accelerator;
    ASSERT_TRUE(ParseAccelerator(c.text, &accelerator)) << c.text;
    EXPECT_EQ(accelerator.key_code(), c.key_code) << c.text;
    EXPECT_EQ(accelerator.modifiers(), c.modifiers) << c.text;
    EXPECT_EQ(accelerator.shifted_char(), c.shifted) << c.text;
  }
}

// Modifiers and exactly one key, or nothing: a misspelt modifier must never leave a shortcut on
// the bare key, nor a second key replace the first.
TEST(AcceleratorTextTest, RefusesAnythingButModifiersAndOneKeyAndSaysWhy) {
  // A plus sign is purely a separator, so "Ctrl++" splits into "Ctrl" and two empty names and is
  // refused; the key has to be spelt Plus. Names are checked one by one, so "Ctrl+Nonsense+B"
  // fails on the unknown name although a valid key follows it.
  struct Case {
    std::string text;
    std::string why;
  } const cases[] = {
      {"CmdOrCtrl+J", R"(unknown key name "CmdOrCtrl")"},
      {"Command+J", R"(unknown key name "Command")"},
      {"Ctrl+Shfit+K", R"(unknown key name "Shfit")"},
      {"Ctrl+Nonsense+B", R"(unknown key name "Nonsense")"},
      {"Ctrl+Nonsense", R"(unknown key name "Nonsense")"},
      {"xy+Ctrl+B", R"(unknown key name "xy")"},
      {"F0", R"(unknown key name "F0")"},
      {"F25", R"(unknown key name "F25")"},
      {"Fx", R"(unknown key name "Fx")"},
      {"Ctrl+\x01", R"(unknown key name "\x01")"},
      {"Ctrl+A+B", R"(two keys, "A" and "B")"},
      {"A+B", R"(two keys, "A" and "B")"},
      {"Ctrl+F1+Plus", R"(two keys, "F1" and "Plus")"},
      {"", "empty key name"},
      {"+", "empty key name"},
      {"Ctrl+", "empty key name"},
      {"Ctrl++", "empty key name"},
      {"Ctrl++A", "empty key name"},
      {"Ctrl", "no key"},
      {"Ctrl+Shift", "no key"},
      {"Ctrl+\xC3\x84", "not ASCII"},
  };
  for (const Case& c : cases) {
    // Starts as a real shortcut, Alt with key 0x41, so that a refusal which reset or partly filled
    // it would be noticed.
    ui::Accelerator accelerator(0x41, ui::kAltDown);
    std::string why;
    EXPECT_FALSE(ParseAccelerator(c.text, &accelerator, &why)) << c.text;
    // The whole text is quoted through QuoteForLog, so control and non-ASCII bytes appear in the
    // reason in the same form as in the log.
    EXPECT_EQ(why, "Invalid accelerator: " + tasks::QuoteForLog(c.text) + ": " + c.why);
    EXPECT_EQ(accelerator, ui::Accelerator(0x41, ui::kAltDown)) << c.text;
  }
}

// One line however long the text or however many of its tokens are unknown, and the line
// quotes only the head of the text.
TEST(AcceleratorTextTest, AHugeTextIsRefusedWithAShortReason) {
  std::string many_unknown;
  for (int i = 0; i < 10000; ++i) many_unknown += "Nope+";
  many_unknown += "A";
  // One text is a single name of 1,048,576 letters, the other has 10,000 unknown names and 50,001
  // bytes in all, so both long names and long lists are covered.
  for (const std::string& text : {std::string(1 << 20, 'a'), many_unknown}) {
    ui::Accelerator accelerator;
    std::string why;
    EXPECT_FALSE(ParseAccelerator(text, &accelerator, &why));
    // The bound leaves room for two quoted excerpts, one of the text and one of the offending
    // name, plus 100 bytes of fixed wording and numbers.
    EXPECT_LT(why.size(), 2 * tasks::kMaxQuotedBytes + 100) << why.substr(0, 100);
    const std::string length = std::to_string(text.size());
    // Since the excerpt is cut, the reason must state the full length of the text.
    EXPECT_NE(why.find(length), std::string::npos) << why;
  }
}

TEST(AcceleratorTextTest, CharactersFollowTheUsLayout) {
  struct Case {
    char16_t character;
    int32_t code;
    bool shifted;
  } const cases[] = {
      {u'a', 0x41, false},  {u'Z', 0x5A, false},  {u'0', 0x30, false},  {u')', 0x30, true},
      {u'@', 0x32, true},   {u';', 0xBA, false},  {u':', 0xBA, true},   {u'`', 0xC0, false},
      {u'~', 0xC0, true},   {u'[', 0xDB, false},  {u'|', 0xDC, true},   {u'"', 0xDE, true},
      {u' ', 0x20, false},  {u'\b', 0x08, false}, {u'\t', 0x09, false}, {u'\n', 0x0D, false},
      {u'\r', 0x0D, false}, {0x1B, 0x1B, false},  {0x7F, 0x2E, false},  {0x07, 0, false},
      {0x0B, 0, false},     {0x80, 0, false},     {0x263A, 0, false},
  };
  for (const Case& c : cases) {
    // Starts as the opposite of the expected answer, so the function has to write the flag in
    // every case, including characters without a key, which give code 0 and false.
    bool shifted = !c.shifted;
    EXPECT_EQ(KeyCodeFromCharacter(c.character, &shifted), c.code) << int(c.character);
    EXPECT_EQ(shifted, c.shifted) << int(c.character);
  }
}

TEST(AcceleratorTextTest, OrderLooksAtKeyAndModifiersOnly) {
  ui::Accelerator shifted(0xBB, ui::kShiftDown);
  shifted.set_shifted_char(u'+');
  const ui::Accelerator plain(0xBB, ui::kShiftDown);
  // Neither is less than the other, so an ordered container treats them as the same shortcut,
  // whether or not it was typed with a character.
  EXPECT_FALSE(shifted < plain);
  EXPECT_FALSE(plain < shifted);
  EXPECT_TRUE(ui::Accelerator(0x41, ui::kShiftDown) < ui::Accelerator(0x41, ui::kControlDown));
  // The key decides first: 0x41 sorts before 0x42 even though its modifier value is larger.
  // Modifiers count only between equal keys.
  EXPECT_TRUE(ui::Accelerator(0x41, 0x3E) < ui::Accelerator(0x42, 0));
}

}  // namespace
}  // namespace host
