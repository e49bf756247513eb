/*
 * Checks how a render view composes a proxy's picture into its frame and how the two let go of
 * each other. Solid colours make each pixel tell whether page or popup was drawn there, and the
 * frame is read back after pictures arrive or a proxy is destroyed.
 */
#include "views/offscreen_render_view.h"

#include <gtest/gtest.h>

#include <memory>

#include "platform/ui/graphics/cairo_canvas.h"

namespace host {
namespace {

constexpr ui::Color kPage = ui::ColorFromRgb(0xFF, 0xFF, 0xFF);
constexpr ui::Color kPopup = ui::ColorFromRgb(0xC0, 0x10, 0x10);

ui::Bitmap FilledBitmap(int width, int height, ui::Color color) {
  ui::Bitmap bitmap(width, height, ui::Bitmap::Alpha::kOpaque);
  ui::CairoCanvas(bitmap).DrawColor(color);
  return bitmap;
}

TEST(OffscreenRenderViewTest, ComposesTheProxysPictureOverThePageAtItsBounds) {
  OffscreenRenderView page(ui::Size{20, 10}, kPage);
  ui::View view;
  OffscreenViewProxy proxy(&view);
  proxy.SetBounds(ui::Rect{2, 3, 4, 2});
  page.AddViewProxy(&proxy);
  EXPECT_TRUE(page.HasViewProxy(&proxy));
  EXPECT_EQ(proxy.observer(), &page);
  // Adding a proxy alone produces no frame; the first picture does.
  EXPECT_TRUE(page.frame().IsEmpty());

  proxy.SetBitmap(FilledBitmap(4, 2, kPopup));
  EXPECT_EQ(page.frame_count(), 1);
  struct Case {
    int x, y;
    ui::Color color;
  };
  // Bounds {2, 3, 4, 2} cover x 2 to 5 and y 3 to 4. The first two cases are opposite corners
  // inside; the next three lie one pixel past the right, left and bottom edges, which catches
  // off-by-one errors.
  for (const Case& c : {Case{2, 3, kPopup}, Case{5, 4, kPopup}, Case{6, 4, kPage},
                        Case{1, 3, kPage}, Case{2, 5, kPage}, Case{19, 9, kPage}}) {
    EXPECT_EQ(page.frame().GetPixel(c.x, c.y), c.color) << c.x << "," << c.y;
  }
}

// A proxy belongs to one view at a time; either may go first.
TEST(OffscreenRenderViewTest, ProxiesMoveBetweenViewsAndEitherSideMayGoFirst) {
  OffscreenRenderView first(ui::Size{8, 8}, kPage);
  OffscreenRenderView second(ui::Size{8, 8}, kPage);
  auto proxy = std::make_unique<OffscreenViewProxy>(nullptr);
  proxy->SetBounds(ui::Rect{0, 0, 2, 2});
  first.AddViewProxy(proxy.get());
  // No explicit removal from the first view: adding the proxy to the second must detach it by
  // itself.
  second.AddViewProxy(proxy.get());
  EXPECT_FALSE(first.HasViewProxy(proxy.get()));
  EXPECT_EQ(proxy->observer(), &second);
  proxy->SetBitmap(FilledBitmap(2, 2, kPopup));
  EXPECT_EQ(second.frame().GetPixel(1, 1), kPopup);

  proxy.reset();  // its picture goes from the next frame
  EXPECT_EQ(second.frame().GetPixel(1, 1), kPage);

  OffscreenViewProxy outliving(nullptr);
  {
    OffscreenRenderView gone(ui::Size{8, 8}, kPage);
    gone.AddViewProxy(&outliving);
  }
  // The view's destruction must clear the pointer, or the proxy would keep the address of a dead
  // observer.
  EXPECT_EQ(outliving.observer(), nullptr);
}

}  // namespace
}  // namespace host
