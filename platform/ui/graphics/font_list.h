// FontList: the fonts that text is drawn in, as a fontconfig family list ("DejaVu Sans", or
// several names separated by commas, tried in order), a size in pixels and a weight (400
// regular, 700 bold). The default is the toolkit's fixed user-interface font, so that text
// measures the same on every machine; the application may give its size (a size getter) and
// adjust its family and scale for the locale and the display (an adjuster). A plain value;
// any thread, except the default constructor and the setters, which run the application's
// callbacks: main (user-interface) thread.
#pragma once

#include <string>

#include "platform/tasks/callbacks/repeatable_callback.h"

namespace ui {

// What the application may change of the default font: its family list and a scale for its
// size.
struct DefaultFontDescription {
  std::string families;
  double scale = 1.0;
};

class FontList {
 public:
  static constexpr int kDefaultSize = 13;
  static constexpr int kNormalWeight = 400;
  static constexpr int kBoldWeight = 700;

  // The default size in pixels, or 0 or less for the toolkit's own.
  using SizeGetter = tasks::RepeatableCallback<int()>;
  using Adjuster = tasks::RepeatableCallback<void(DefaultFontDescription*)>;
  // Null callbacks take the application's away again.
  static void SetDefaultSizeGetter(SizeGetter getter);
  static void SetDefaultAdjuster(Adjuster adjuster);

  // The default font list: the toolkit's family at the getter's size (kDefaultSize without
  // one), adjusted, the size scaled and rounded, at the normal weight.
  FontList();
  // A size below 1 becomes 1; a weight is kept within 1 to 1000.
  FontList(std::string families, int size, int weight);

  [[nodiscard]] FontList DeriveWithSizeDelta(int size_delta) const;
  [[nodiscard]] FontList DeriveWithWeight(int weight) const;

  [[nodiscard]] const std::string& families() const { return families_; }
  [[nodiscard]] int size() const { return size_; }
  [[nodiscard]] int weight() const { return weight_; }

  friend bool operator==(const FontList&, const FontList&) = default;

 private:
  std::string families_;
  int size_;
  int weight_;
};

}  // namespace ui
