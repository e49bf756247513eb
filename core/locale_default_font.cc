/*
 * Reads font size, families and scale as text from the shared resource bundle on each call,
 * keeping nothing between calls, so a newly loaded locale pack takes effect at the next one.
 */
#include "core/locale_default_font.h"

#include <cstdint>
#include <string>
#include <utility>

#include "core/resource_identifiers.h"
#include "platform/content/resources/resource_bundle.h"
#include "platform/tasks/strings/number_parsing.h"
#include "platform/ui/graphics/font_list.h"
#include "platform/ui/graphics/text_scale_factor.h"

namespace host {

int DefaultFontSizeFromResources() {
  int32_t size = -1;
  if (!tasks::StringToInt(
          content::ResourceBundle::Shared().GetLocalizedString(kDefaultFontSizeResource), &size)) {
    return -1;
  }
  return size;
}

void AdjustDefaultFont(ui::DefaultFontDescription* font) {
  const content::ResourceBundle& resources = content::ResourceBundle::Shared();
  std::string families = resources.GetLocalizedString(kUserInterfaceFontFamiliesResource);
  if (!families.empty()) font->families = std::move(families);
  int32_t percent = 0;
  if (tasks::StringToInt(resources.GetLocalizedString(kUserInterfaceFontScaleResource), &percent) &&
      percent > 0) {
    // Multiplies the scale already there: 1.0 with 120 percent and a text factor of 1.25 gives
    // 1.5. Dividing by 100.0 keeps the fraction that integer division would lose.
    font->scale *= percent / 100.0;
  }
  font->scale *= ui::GetTextScaleFactor();
}

}  // namespace host
