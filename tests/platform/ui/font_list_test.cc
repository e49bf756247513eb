/*
 * Checks how a default font is put together and how fonts derived from it are kept in range. A
 * default-built FontList takes its size from a getter and its family and scale from an adjuster,
 * both set through static functions. That state outlives a single font, so the test that sets it
 * also clears it.
 */
#include "platform/ui/graphics/font_list.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "platform/tasks/callbacks/bind.h"

namespace ui {
namespace {

TEST(FontListTest, DerivedFontsKeepSizeAndWeightInRange) {
  const FontList base;
  EXPECT_EQ(base.families(), "DejaVu Sans");
  EXPECT_EQ(base.size(), FontList::kDefaultSize);
  EXPECT_EQ(base.weight(), FontList::kNormalWeight);
  const FontList label = base.DeriveWithSizeDelta(-1);
  EXPECT_EQ(label.size(), FontList::kDefaultSize - 1);
  EXPECT_EQ(label.weight(), FontList::kNormalWeight);
  const FontList value = base.DeriveWithWeight(FontList::kBoldWeight);
  EXPECT_EQ(value.size(), FontList::kDefaultSize);
  EXPECT_EQ(value.weight(), FontList::kBoldWeight);
  EXPECT_EQ(base.DeriveWithSizeDelta(-100).size(), 1);
  // Adding the largest int to the default size would overflow, so the sum has to stop at the
  // maximum.
  EXPECT_EQ(base.DeriveWithSizeDelta(std::numeric_limits<int>::max()).size(),
            std::numeric_limits<int>::max());
  EXPECT_EQ(base.DeriveWithWeight(0).weight(), 1);
  EXPECT_EQ(base.DeriveWithWeight(5000).weight(), 1000);
}

// The application's size and adjustment reach the default; sizes it cannot mean are ignored.
TEST(FontListTest, DefaultTakesTheApplicationsSizeAndAdjustment) {
  struct Case {
    int given_size;
    const char* families;
    double scale;
    const char* expected_families;
    int expected_size;
  };
  const double nan = std::numeric_limits<double>::quiet_NaN();
  // The scale multiplies the size and the result is rounded: 10 * 1.25 = 12.5 gives 13. 12 * 0.01
  // = 0.12 is raised to 1, and 1e300 stops at the largest int. A negative or NaN scale leaves 12
  // as it was, and an empty family keeps the default one.
  const Case cases[] = {
      {12, "DejaVu Sans", 1.0, "DejaVu Sans", 12},
      {-1, "DejaVu Sans", 1.0, "DejaVu Sans", FontList::kDefaultSize},  // nothing parsed
      {10, "DejaVu Serif", 1.25, "DejaVu Serif", 13},
      {12, "", 1.0, "DejaVu Sans", 12},
      {12, "DejaVu Sans", 0.01, "DejaVu Sans", 1},
      {12, "DejaVu Sans", -2, "DejaVu Sans", 12},
      {12, "DejaVu Sans", nan, "DejaVu Sans", 12},
      {12, "DejaVu Sans", 1e300, "DejaVu Sans", std::numeric_limits<int>::max()},
  };
  for (const Case& c : cases) {
    FontList::SetDefaultSizeGetter(tasks::BindRepeatable([size = c.given_size] { return size; }));
    // Capturing c by reference works because it names an element of cases, which lives until after
    // the adjuster is cleared.
    FontList::SetDefaultAdjuster(tasks::BindRepeatable([&c](DefaultFontDescription* description) {
      // Each new font hands the adjuster fresh defaults, not what the previous case left behind.
      EXPECT_EQ(description->families, "DejaVu Sans");
      EXPECT_EQ(description->scale, 1.0);
      description->families = c.families;
      description->scale = c.scale;
    }));
    const FontList font;
    EXPECT_EQ(font.families(), c.expected_families) << c.given_size << " " << c.scale;
    EXPECT_EQ(font.size(), c.expected_size) << c.given_size << " " << c.scale;
  }
  FontList::SetDefaultSizeGetter(nullptr);
  FontList::SetDefaultAdjuster(nullptr);
  EXPECT_EQ(FontList(), FontList("DejaVu Sans", FontList::kDefaultSize, FontList::kNormalWeight));
}

}  // namespace
}  // namespace ui
