/*
 * Checks integer rectangle arithmetic at the ends of the int32_t range and the conversion of float
 * shapes to integer ones. Results that do not fit are clamped instead of wrapping. A rectangle's
 * far edge is held to the same range, so its size shrinks when its origin is pushed against the
 * limit.
 */
#include "platform/ui/geometry/geometry_operations.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace ui {
namespace {

constexpr int32_t kMax = std::numeric_limits<int32_t>::max();
constexpr int32_t kMin = std::numeric_limits<int32_t>::min();

TEST(GeometryOperationsTest, SumsSaturate) {
  EXPECT_EQ(ClampedAdd(kMax, 1), kMax);
  EXPECT_EQ(ClampedAdd(kMin, -1), kMin);
  EXPECT_EQ(ClampedSubtract(kMin, 1), kMin);
  EXPECT_EQ(ClampedSubtract(0, kMin), kMax);
  // x stops at kMax, which leaves no room to the right, so the width drops from 5 to 0; the height
  // still fits below kMin.
  EXPECT_EQ(OffsetRect(Rect{kMax - 5, 0, 5, 5}, 10, kMin), (Rect{kMax, kMin, 0, 5}));
  EXPECT_EQ(RectRight(Rect{kMax, 0, 0, 0}), kMax);
  // The insets read top, left, bottom, right: the width is 10 - 2 - 4 = 4 and the height 10 - 1 -
  // 3 = 6.
  EXPECT_EQ(InsetRect(Rect{0, 0, 10, 10}, Insets{1, 2, 3, 4}), (Rect{2, 1, 4, 6}));
  EXPECT_EQ(InsetRect(Rect{0, 0, 2, 2}, Insets::All(5)), (Rect{5, 5, 0, 0}));
}

TEST(GeometryOperationsTest, IntersectionUnionAndContainment) {
  const Rect a{0, 0, 10, 10};
  EXPECT_EQ(IntersectRects(a, Rect{5, 5, 10, 10}), (Rect{5, 5, 5, 5}));
  EXPECT_EQ(IntersectRects(a, Rect{10, 0, 5, 5}), Rect{});  // edges only touch
  // The first right edge is kMin + kMax = -1, so the overlap runs from -10 to -1.
  EXPECT_EQ(IntersectRects(Rect{kMin, 0, kMax, 10}, Rect{-10, 0, 20, 10}), (Rect{-10, 0, 9, 10}));
  EXPECT_EQ(UnionRects(a, Rect{20, 20, 5, 5}), (Rect{0, 0, 25, 25}));
  // An empty rectangle adds nothing; counting its origin would give {0, 0, 4, 4}.
  EXPECT_EQ(UnionRects(Rect{}, Rect{3, 3, 1, 1}), (Rect{3, 3, 1, 1}));
  EXPECT_EQ(UnionRects(Rect{kMin, 0, 1, 1}, Rect{kMax - 1, 0, 1, 1}).width, kMax);
  EXPECT_TRUE(RectContains(a, Point{0, 0}));
  EXPECT_TRUE(RectContains(a, Point{9, 9}));
  EXPECT_FALSE(RectContains(a, Point{10, 9}));
  EXPECT_FALSE(RectContains(a, Point{-1, 0}));
}

TEST(GeometryOperationsTest, FlooredPointsClampAndTreatNaNAsZero) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float inf = std::numeric_limits<float>::infinity();
  // Flooring goes towards minus infinity: -2.1 becomes -3, where a cast would give -2.
  EXPECT_EQ(ToFlooredPoint(PointF{2.9f, -2.1f}), (Point{2, -3}));
  EXPECT_EQ(ToFlooredPoint(PointF{nan, inf}), (Point{0, kMax}));
  EXPECT_EQ(ToFlooredPoint(PointF{-inf, 1e20f}), (Point{kMin, kMax}));
}

TEST(GeometryOperationsTest, EnclosingRectsOfAnyFloats) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float inf = std::numeric_limits<float>::infinity();
  struct Case {
    RectF in;
    Rect out;
  };
  // Origins are floored and far edges rounded up: 1.5 + 3 = 4.5 gives 5, so the width is 5 - 1 =
  // 4. With x at -inf the width of 10 survives, as it is counted from the clamped origin. In the
  // last case the float nearest to 2147483000 is 2147483008.
  const Case cases[] = {
      {{1.5f, 2.5f, 3.0f, 4.0f}, {1, 2, 4, 5}},
      {{-1.5f, 0, 1.0f, 0.25f}, {-2, 0, 2, 1}},
      {{10, 10, -5, 3}, {10, 10, 0, 3}},
      {{nan, nan, nan, 8}, {0, 0, 0, 8}},
      {{0, 0, inf, inf}, {0, 0, kMax, kMax}},
      {{-inf, 5, 10, 1e30f}, {kMin, 5, 10, kMax - 5}},
      {{1e30f, -1e30f, 100, 100}, {kMax, kMin, 0, 100}},
      {{2147483000.0f, 0, 10000, 1}, {2147483008, 0, kMax - 2147483008, 1}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ToEnclosingRect(c.in), c.out)
        << c.in.x << " " << c.in.y << " " << c.in.width << " " << c.in.height;
  }
}

}  // namespace
}  // namespace ui
