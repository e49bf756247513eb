#include "platform/ui/graphics/ui_locale.h"

#include <gtest/gtest.h>

#include <string>

namespace ui {
namespace {

TEST(UiLocaleTest, TellsRightToLeftLocales) {
  struct Case {
    const char* locale;
    bool right_to_left;
  };
  // The script outranks the language: az-Arab is right to left, az-Latn is not. Empty or malformed
  // names count as left to right.
  const Case cases[] = {
      {"ar", true},       {"ar-EG", true},           {"he-IL", true},
      {"fa", true},       {"ur-PK", true},           {"en-US", false},
      {"de", false},      {"ja-JP", false},          {"zh-Hant", false},
      {"", false},        {"not a locale!!", false}, {"az-Arab", true},
      {"az-Latn", false},
  };
  for (const Case& c : cases) EXPECT_EQ(IsRightToLeftLocale(c.locale), c.right_to_left) << c.locale;
}

TEST(UiLocaleTest, TheUserInterfaceFollowsTheLocaleSet) {
  EXPECT_EQ(GetUserInterfaceLocale(), "en-US");
  EXPECT_FALSE(IsUserInterfaceRightToLeft());
  SetUserInterfaceLocale("he-IL");
  EXPECT_TRUE(IsUserInterfaceRightToLeft());
  SetUserInterfaceLocale("en-US");
  EXPECT_FALSE(IsUserInterfaceRightToLeft());
}

}  // namespace
}  // namespace ui
