#include "platform/content/input/dom_key.h"

#include "platform/tasks/strings/utf_conversion.h"

namespace content {

std::string DomKey::ToText() const {
  if (character_ == 0) return std::string(name_);
  std::string text;
  // A lone surrogate has no UTF-8 form; such a key has no text.
  if (!tasks::Utf16ToUtf8(std::u16string_view(&character_, 1), &text)) text.clear();
  return text;
}

}  // namespace content
