/*
 * Maps the engine's message number to a string resource and returns its text as UTF-16.
 */
#include "core/localized_content_labels.h"

#include <cstdint>

#include "core/resource_identifiers.h"
#include "platform/content/resources/resource_bundle.h"
#include "platform/tasks/strings/utf_conversion.h"

namespace host {

std::u16string LocalizedTextForMessage(int message) {
  uint32_t resource = 0;
  switch (message) {
    case 0:
      resource = kLoadingLabelResource;
      break;
    case 1:
      resource = kNotRespondingLabelResource;
      break;
    default:
      return std::u16string();
  }
  std::u16string text;
  if (!tasks::Utf8ToUtf16(content::ResourceBundle::Shared().GetLocalizedString(resource), &text)) {
    // Returns a new empty string, so nothing a failed conversion may have left in `text` reaches a
    // label.
    return std::u16string();
  }
  return text;
}

}  // namespace host
