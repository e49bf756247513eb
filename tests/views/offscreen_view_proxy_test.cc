/*
 * Checks when a proxy accepts a picture, what it reports to its observer and how it signs off. A
 * recording observer stores each call, so the tests compare whole lists and thereby also catch
 * extra or repeated notifications.
 */
#include "views/offscreen_view_proxy.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/ui/graphics/cairo_canvas.h"

namespace host {
namespace {

struct RecordingObserver final : OffscreenViewProxyObserver {
  void OnProxyViewPaint(const ui::Rect& bounds) override { paints.push_back(bounds); }
  // Addresses as numbers: the proxy is gone when they are compared.
  void RemoveViewProxy(OffscreenViewProxy* proxy) override {
    removed.push_back(reinterpret_cast<uintptr_t>(proxy));
  }
  std::vector<ui::Rect> paints;
  std::vector<uintptr_t> removed;
};

ui::Bitmap FilledBitmap(int width, int height, ui::Color color) {
  ui::Bitmap bitmap(width, height, ui::Bitmap::Alpha::kOpaque);
  ui::CairoCanvas(bitmap).DrawColor(color);
  return bitmap;
}

TEST(OffscreenViewProxyTest, KeepsACopyOfPicturesOfItsSizeOnlyWhileObserved) {
  ui::View view;
  // Declared before the proxy so that it is destroyed after it: a proxy still observed calls
  // RemoveViewProxy from its destructor.
  RecordingObserver observer;
  OffscreenViewProxy proxy(&view);
  EXPECT_EQ(proxy.view(), &view);
  EXPECT_EQ(proxy.bounds(), ui::Rect{});
  EXPECT_TRUE(proxy.bitmap().IsEmpty());

  const ui::Rect bounds{5, 6, 4, 3};
  proxy.SetBounds(bounds);
  // The size matches the 4 x 3 bounds, so the missing observer is the only reason to drop this
  // picture.
  proxy.SetBitmap(FilledBitmap(4, 3, ui::ColorFromRgb(1, 2, 3)));  // no observer yet
  EXPECT_TRUE(proxy.bitmap().IsEmpty());

  proxy.SetObserver(&observer);
  // Each of the two pictures is wrong in one dimension only, so a check that compared just width
  // or just height would fail here.
  proxy.SetBitmap(FilledBitmap(4, 4, ui::ColorFromRgb(1, 2, 3)));  // wrong height
  proxy.SetBitmap(FilledBitmap(5, 3, ui::ColorFromRgb(1, 2, 3)));  // wrong width
  EXPECT_TRUE(observer.paints.empty());

  ui::Bitmap picture = FilledBitmap(4, 3, ui::ColorFromRgb(9, 8, 7));
  proxy.SetBitmap(picture);
  ui::CairoCanvas(picture).DrawColor(ui::ColorFromRgb(0, 0, 0));  // the proxy kept a copy
  // One paint, with the full bounds including the offset 5, 6, shows that the rejected pictures
  // sent nothing.
  EXPECT_EQ(observer.paints, std::vector<ui::Rect>{bounds});
  // Pixel (3, 2) is the last of a 4 x 3 picture; black here would mean shared pixels.
  EXPECT_EQ(proxy.bitmap().GetPixel(3, 2), ui::ColorFromRgb(9, 8, 7));

  proxy.ResetView();
  EXPECT_EQ(proxy.view(), nullptr);
}

TEST(OffscreenViewProxyTest, LeavesItsObserverWhenItGoes) {
  RecordingObserver observer;
  { OffscreenViewProxy unobserved(nullptr); }
  auto proxy = std::make_unique<OffscreenViewProxy>(nullptr);
  proxy->SetObserver(&observer);
  // Taken before reset(), after which get() returns null.
  const auto address = reinterpret_cast<uintptr_t>(proxy.get());
  proxy.reset();
  EXPECT_EQ(observer.removed, std::vector<uintptr_t>{address});
}

}  // namespace
}  // namespace host
