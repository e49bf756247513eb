// FontList: the fonts that text is drawn in, as a fontconfig family list ("DejaVu Sans", or
// several names separated by commas, tried in order), a size in pixels and a weight (400
// regular, 700 bold). The default is the toolkit's fixed user-interface font, so that text
// measures the same on every machine. A plain value; any thread.
#pragma once

#include <string>

namespace ui {

class FontList {
 public:
  static constexpr int kDefaultSize = 13;
  static constexpr int kNormalWeight = 400;
  static constexpr int kBoldWeight = 700;

  // The toolkit's default font list.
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
