// The US layout's DOM codes and keys for virtual-key codes, under Shift and Caps Lock.
#include "platform/content/input/us_keyboard_layout.h"

#include <gtest/gtest.h>

#include "platform/content/input/input_event.h"

namespace content {
namespace {

// Each row takes two steps: the key code alone picks the DomCode, then that code together with the
// modifiers picks the DomKey. This is why 0x41 stays KeyA with and without Shift while its key
// changes from "a" to "A".
TEST(UsKeyboardLayoutTest, CodesAndKeysUnderModifiers) {
  constexpr int32_t kShift = InputEvent::kShiftKey;
  constexpr int32_t kCaps = InputEvent::kCapsLockOn;
  struct Case {
    int32_t key_code;
    int32_t modifiers;
    const char* code;
    const char* key;
  };
  // Shift and Caps Lock cancel out on a letter, so 0x5A with both gives "z". Caps Lock leaves a
  // digit alone: 0x31 gives "1" under it, but "!" under Shift.
  const Case cases[] = {
      {0x41, 0, "KeyA", "a"},
      {0x41, kShift, "KeyA", "A"},
      {0x5A, kCaps, "KeyZ", "Z"},
      {0x5A, kShift | kCaps, "KeyZ", "z"},
      {0x30, 0, "Digit0", "0"},
      {0x31, kShift, "Digit1", "!"},
      {0x31, kCaps, "Digit1", "1"},
      {0xBA, kShift, "Semicolon", ":"},
      {0xBB, 0, "Equal", "="},
      {0xDE, kShift, "Quote", "\""},
      {0xDC, 0, "Backslash", "\\"},
      {0x20, kShift, "Space", " "},
      {0x0D, kShift, "Enter", "Enter"},
      {0x10, 0, "ShiftLeft", "Shift"},
      {0xE1, 0, "AltRight", "AltGraph"},
      {0x5B, 0, "MetaLeft", "Meta"},
      {0x60, 0, "Numpad0", "0"},
      {0x69, kShift, "Numpad9", "9"},
      {0x6B, 0, "NumpadAdd", "+"},
      {0x6F, 0, "NumpadDivide", "/"},
      {0x70, 0, "F1", "F1"},
      {0x7B, 0, "F12", "F12"},
      {0x7C, 0, "F13", "F13"},
      {0x87, 0, "F24", "F24"},
      {0x26, 0, "ArrowUp", "ArrowUp"},
      {0x2C, 0, "PrintScreen", "PrintScreen"},
      {0xAE, 0, "AudioVolumeDown", "AudioVolumeDown"},
      {0xB1, 0, "MediaTrackPrevious", "MediaTrackPrevious"},
      {0xB3, 0, "MediaPlayPause", "MediaPlayPause"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.code);
    const DomCode code = UsLayoutDomCode(c.key_code);
    EXPECT_EQ(DomCodeToText(code), c.code);
    // A fresh key for each row keeps the previous row's text from passing as this row's result.
    DomKey key;
    ASSERT_TRUE(UsLayoutDomKey(code, c.modifiers, &key));
    EXPECT_EQ(key.ToText(), c.key);
  }
}

TEST(UsKeyboardLayoutTest, UnknownCodesHaveNoKey) {
  // 0x88 lies one past F24, which the table above has at 0x87.
  for (const int32_t key_code : {0, 0x07, 0x88, 0xFF, -1}) {
    EXPECT_EQ(UsLayoutDomCode(key_code), DomCode::kNone) << key_code;
  }
  EXPECT_EQ(DomCodeToText(DomCode::kNone), "");
  EXPECT_EQ(DomCodeToText(static_cast<DomCode>(0x12345)), "");
  // The named key makes a write visible: a refused lookup has to leave the output as it was.
  DomKey key = DomKey::Named("Kept");
  EXPECT_FALSE(UsLayoutDomKey(DomCode::kNone, 0, &key));
  EXPECT_EQ(key.ToText(), "Kept");
  EXPECT_EQ(DomKey().ToText(), "");
}

}  // namespace
}  // namespace content
