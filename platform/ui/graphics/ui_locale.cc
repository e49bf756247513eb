#include "platform/ui/graphics/ui_locale.h"

#include <unicode/uloc.h>

#include <optional>
#include <utility>

namespace ui {

namespace {

std::string& CurrentLocale() {
  static std::string* const locale = new std::string("en-US");
  return *locale;
}

// Asked for every painted row: worked out once per locale change, not parsed each time, and
// only when something first asks, so that a process that paints nothing never calls ICU.
std::optional<bool> g_right_to_left;

}  // namespace

void SetUserInterfaceLocale(std::string locale) {
  g_right_to_left.reset();
  CurrentLocale() = std::move(locale);
}

const std::string& GetUserInterfaceLocale() { return CurrentLocale(); }

bool IsRightToLeftLocale(std::string_view locale) {
  const std::string tag(locale);
  char id[ULOC_FULLNAME_CAPACITY];
  UErrorCode status = U_ZERO_ERROR;
  int32_t parsed = 0;
  uloc_forLanguageTag(tag.c_str(), id, sizeof(id), &parsed, &status);
  if (U_FAILURE(status) || status == U_STRING_NOT_TERMINATED_WARNING || parsed == 0) {
    return false;
  }
  return uloc_isRightToLeft(id);
}

bool IsUserInterfaceRightToLeft() {
  if (!g_right_to_left) g_right_to_left = IsRightToLeftLocale(CurrentLocale());
  return *g_right_to_left;
}

}  // namespace ui
