// The language of the user interface and its writing direction. The application sets the
// locale it resolved at start-up (a BCP 47 tag such as "he-IL"; "en-US" until then); ICU tells
// whether a locale is written right to left. Main (user-interface) thread only.
#pragma once

#include <string>
#include <string_view>

namespace ui {

void SetUserInterfaceLocale(std::string locale);
[[nodiscard]] const std::string& GetUserInterfaceLocale();

// True for locales written right to left (Arabic, Hebrew, Persian, Urdu, ...); false for
// others and for text that names no locale.
[[nodiscard]] bool IsRightToLeftLocale(std::string_view locale);
[[nodiscard]] bool IsUserInterfaceRightToLeft();

}  // namespace ui
