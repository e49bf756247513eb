// Accelerator: a keyboard shortcut as a Windows virtual-key code and modifier flags, with the
// character that the key gives with Shift when the text named it by that character. Two
// accelerators are the same shortcut when neither is less than the other: the order looks at
// the key code and the modifiers only. A plain value; any thread.
#pragma once

#include <cstdint>
#include <optional>

namespace ui {

enum AcceleratorModifier : int32_t {
  kShiftDown = 0x02,
  kControlDown = 0x04,
  kAltDown = 0x08,
  kSuperDown = 0x10,  // the Windows key
  kAltGrDown = 0x20,
};

class Accelerator {
 public:
  Accelerator() = default;
  Accelerator(int32_t key_code, int32_t modifiers) : key_code_(key_code), modifiers_(modifiers) {}

  [[nodiscard]] int32_t key_code() const { return key_code_; }
  [[nodiscard]] int32_t modifiers() const { return modifiers_; }
  [[nodiscard]] const std::optional<char16_t>& shifted_char() const { return shifted_char_; }
  void set_shifted_char(std::optional<char16_t> character) { shifted_char_ = character; }

  friend bool operator<(const Accelerator& a, const Accelerator& b) {
    if (a.key_code_ != b.key_code_) return a.key_code_ < b.key_code_;
    return a.modifiers_ < b.modifiers_;
  }
  friend bool operator==(const Accelerator& a, const Accelerator& b) {
    return a.key_code_ == b.key_code_ && a.modifiers_ == b.modifiers_;
  }

 private:
  int32_t key_code_ = 0;
  int32_t modifiers_ = 0;
  std::optional<char16_t> shifted_char_;
};

}  // namespace ui
