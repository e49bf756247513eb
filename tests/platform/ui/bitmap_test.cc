/*
 * Checks bitmaps by painting on them through a cairo canvas and reading single pixels back.
 * Failures such as impossible sizes or unreadable files appear as empty bitmaps or false results,
 * not as exceptions. Canvases live in inner scopes so that painting has ended before pixels are
 * read, copied or saved.
 */
#include "platform/ui/graphics/bitmap.h"

#include <gtest/gtest.h>

#include <fstream>

#include "platform/tasks/files/temp_path.h"
#include "platform/ui/graphics/cairo_canvas.h"

namespace ui {
namespace {

TEST(BitmapTest, SizesCairoCannotHoldGiveEmptyBitmaps) {
  struct Case {
    int width, height;
  };
  // Zero, negative and too large sizes. The width limit lies between 32767, which works below, and
  // 32768.
  for (const Case& c : {Case{0, 10}, Case{10, 0}, Case{-1, 10}, Case{32768, 1}, Case{1, 240002}}) {
    const Bitmap bitmap(c.width, c.height, Bitmap::Alpha::kOpaque);
    EXPECT_TRUE(bitmap.IsEmpty()) << c.width << "x" << c.height;
    EXPECT_EQ(bitmap.width(), 0);
    EXPECT_EQ(bitmap.GetPixel(0, 0), 0u);
  }
  EXPECT_FALSE(Bitmap(32767, 1, Bitmap::Alpha::kOpaque).IsEmpty());
}

TEST(BitmapTest, ReportsPixelsUnpremultipliedAndCopiesIndependently) {
  Bitmap bitmap(4, 4, Bitmap::Alpha::kTransparent);
  EXPECT_EQ(bitmap.GetPixel(0, 0), 0u);
  {
    CairoCanvas canvas(bitmap);
    canvas.FillRect(Rect{0, 0, 2, 4}, ColorFromArgb(0x80, 0xFF, 0x40, 0x00));
  }
  const Color pixel = bitmap.GetPixel(1, 3);
  EXPECT_EQ(ColorAlpha(pixel), 0x80);
  // Cairo stores colours multiplied by alpha, which loses precision: 0x40 at alpha 0x80 is stored
  // as about 32, and 32 * 255 / 128 = 63.75 may come back as 63 or 64.
  EXPECT_NEAR(ColorRed(pixel), 0xFF, 1);
  EXPECT_NEAR(ColorGreen(pixel), 0x40, 1);
  EXPECT_EQ(bitmap.GetPixel(2, 0), 0u);
  // Column 4 is one past the last; positions outside read as 0.
  EXPECT_EQ(bitmap.GetPixel(4, 0), 0u);
  EXPECT_EQ(bitmap.GetPixel(-1, 0), 0u);

  const Bitmap copy = bitmap.Copy();
  {
    CairoCanvas canvas(bitmap);
    canvas.DrawColor(ColorFromRgb(0, 0, 0xFF));
  }
  EXPECT_EQ(copy.GetPixel(1, 3), pixel);
  EXPECT_EQ(copy.GetPixel(3, 3), 0u);
  EXPECT_FALSE(copy.IsOpaque());
}

TEST(BitmapTest, PngRoundTripKeepsPixelsAndBadFilesReadEmpty) {
  tasks::TempDirectory directory;
  ASSERT_TRUE(directory.Create());
  const std::string path = directory.path().Append("image.png").value();
  Bitmap bitmap(3, 2, Bitmap::Alpha::kOpaque);
  {
    CairoCanvas canvas(bitmap);
    canvas.DrawColor(ColorFromRgb(0x10, 0x20, 0x30));
    canvas.FillRect(Rect{2, 1, 1, 1}, ColorFromRgb(0xFF, 0xEE, 0xDD));
  }
  ASSERT_TRUE(bitmap.WritePng(path));
  const Bitmap read = Bitmap::ReadPng(path);
  ASSERT_EQ(read.width(), 3);
  ASSERT_EQ(read.height(), 2);
  EXPECT_TRUE(read.IsOpaque());
  // Exact equality holds here because opaque colours are not scaled by alpha.
  EXPECT_EQ(read.GetPixel(0, 0), ColorFromRgb(0x10, 0x20, 0x30));
  EXPECT_EQ(read.GetPixel(2, 1), ColorFromRgb(0xFF, 0xEE, 0xDD));

  const std::string garbage = directory.path().Append("garbage.png").value();
  std::ofstream(garbage) << "not a png";
  EXPECT_TRUE(Bitmap::ReadPng(garbage).IsEmpty());
  EXPECT_TRUE(Bitmap::ReadPng(directory.path().Append("missing.png").value()).IsEmpty());
  EXPECT_FALSE(Bitmap().WritePng(path));
  // Missing parent directories are not created; the write just fails.
  EXPECT_FALSE(bitmap.WritePng(directory.path().Append("no/such/dir.png").value()));
}

}  // namespace
}  // namespace ui
