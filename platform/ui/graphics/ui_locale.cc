#include "platform/ui/graphics/ui_locale.h"

#include <unicode/uloc.h>

#include <utility>

namespace ui {

namespace {

std::string& CurrentLocale() {
  static std::string* const locale = new std::string("en-US");
  return *locale;
}

// Asked for every painted row: worked out once per locale change, not parsed each time.
bool g_right_to_left = false;

}  // namespace

void SetUserInterfaceLocale(std::string locale) {
  g_right_to_left = IsRightToLeftLocale(locale);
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

bool IsUserInterfaceRightToLeft() { return g_right_to_left; }

}  // namespace ui
