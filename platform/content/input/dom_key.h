// DomKey: what a key press means, the DOM "key" of a keyboard event: either the character it
// types or the name of a key that types none ("Enter", "ArrowUp"); empty for no key. Plain
// value; names have static storage. Any thread.
#pragma once

#include <string>
#include <string_view>

namespace content {

class DomKey {
 public:
  constexpr DomKey() = default;
  [[nodiscard]] static constexpr DomKey Character(char16_t character) {
    DomKey key;
    key.character_ = character;
    return key;
  }
  [[nodiscard]] static constexpr DomKey Named(std::string_view name) {
    DomKey key;
    key.name_ = name;
    return key;
  }

  [[nodiscard]] bool empty() const { return character_ == 0 && name_.empty(); }
  // UTF-8: the character, or the name; empty for no key.
  [[nodiscard]] std::string ToText() const;

  friend bool operator==(const DomKey&, const DomKey&) = default;

 private:
  char16_t character_ = 0;
  std::string_view name_;
};

}  // namespace content
