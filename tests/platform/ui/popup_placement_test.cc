/*
 * Checks where a popup lands relative to its element and its container. One function chooses the
 * side, the height and the horizontal position together; the other moves an existing popup
 * sideways over the visible part of an element. Both keep the result within the container.
 */
#include "platform/ui/geometry/popup_placement.h"

#include <gtest/gtest.h>

#include <limits>

namespace ui {
namespace {

constexpr int32_t kMax = std::numeric_limits<int32_t>::max();

TEST(PopupPlacementTest, BelowElseAboveElseTheRoomierSideAndWithinTheContainer) {
  struct Case {
    const char* what;
    Size desired;
    Rect container;
    Rect element;
    TextDirection direction;
    PopupAlignment alignment;
    Rect expected;
  };
  const Rect screen{0, 0, 800, 600};
  const Rect field{100, 100, 200, 20};
  const auto start = PopupAlignment::kStartEdge;
  const auto centred = PopupAlignment::kCentered;
  const auto ltr = TextDirection::kLeftToRight;
  const auto rtl = TextDirection::kRightToLeft;
  // With field ending at y = 120, the popup starts there; at 550 it would end at 570 + 74 = 644,
  // past 600, so it goes to 550 - 74 = 476. When neither side has 74, the larger room sets the
  // height, and the equal 40 and 40 of "cut below" go below. Right to left lines up the right
  // edges, 300 - 250 = 50, and centring gives 200 - 125 = 75.
  const Case cases[] = {
      {"below", {250, 74}, screen, field, ltr, start, {100, 120, 250, 74}},
      {"above", {250, 74}, screen, {100, 550, 200, 20}, ltr, start, {100, 476, 250, 74}},
      {"cut below",
       {250, 74},
       {0, 0, 800, 100},
       {100, 40, 200, 20},
       ltr,
       start,
       {100, 60, 250, 40}},
      {"cut above", {250, 74}, {0, 0, 800, 100}, {100, 50, 200, 20}, ltr, start, {100, 0, 250, 50}},
      {"right to left", {250, 74}, screen, field, rtl, start, {50, 120, 250, 74}},
      {"kept left of the edge",
       {250, 74},
       screen,
       {700, 100, 90, 20},
       ltr,
       start,
       {550, 120, 250, 74}},
      {"kept right of the edge",
       {250, 74},
       screen,
       {10, 100, 90, 20},
       rtl,
       start,
       {0, 120, 250, 74}},
      {"wider than the container",
       {250, 74},
       {0, 0, 200, 600},
       field,
       ltr,
       start,
       {0, 120, 200, 74}},
      {"centred", {250, 74}, screen, field, ltr, centred, {75, 120, 250, 74}},
      {"negative size", {-5, -5}, screen, field, ltr, start, {100, 120, 0, 0}},
      {"element at the far edge",
       {250, 74},
       {0, 0, kMax, kMax},
       {0, kMax - 10, 100, 10},
       ltr,
       start,
       {0, kMax - 84, 250, 74}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(CalculatePopupBounds(c.desired, c.container, c.element, c.direction, c.alignment),
              c.expected)
        << c.what;
  }
}

TEST(PopupPlacementTest, CentresOnThePartOfTheElementThatIsVisible) {
  const Rect container{100, 50, 400, 300};
  // The same popup is passed to all four calls, so the first two must leave it untouched for the
  // later checks to mean anything. The element's x counts from the container's left edge: 0 is 100
  // on screen, and 500 is 600, beyond the right edge at 500.
  Rect popup{0, 80, 60, 48};
  CenterPopupOnVisibleElement(&popup, 60, container, Rect{0, 10, 200, 20},
                              TextDirection::kLeftToRight);  // all shown
  EXPECT_EQ(popup, (Rect{0, 80, 60, 48}));
  CenterPopupOnVisibleElement(&popup, 60, container, Rect{500, 10, 200, 20},
                              TextDirection::kLeftToRight);  // none
  EXPECT_EQ(popup, (Rect{0, 80, 60, 48}));
  // Shown from 400 to 500 on screen: centred there.
  CenterPopupOnVisibleElement(&popup, 60, container, Rect{300, 10, 200, 20},
                              TextDirection::kLeftToRight);
  // The middle of the visible part is 450, and 450 - 60 / 2 = 420; y and height stay as they were.
  EXPECT_EQ(popup, (Rect{420, 80, 60, 48}));
  // The second argument becomes the popup's width: centred, 300 would span 300 to 600, so it moves
  // left to end at 500.
  CenterPopupOnVisibleElement(&popup, 300, container, Rect{300, 10, 200, 20},
                              TextDirection::kLeftToRight);
  EXPECT_EQ(popup, (Rect{200, 80, 300, 48}));  // kept within the container
}

}  // namespace
}  // namespace ui
