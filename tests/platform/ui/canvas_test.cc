/*
 * Checks painting with cairo, by pixel, and the recording canvas, by its command list and by
 * replay. Most tests paint on a white bitmap and look at where other colours turn up. One sample
 * scene, written against the abstract canvas, serves three uses: recorded, painted directly, and
 * compared with a stored image. Changing that scene therefore means changing the expected commands
 * and the reference image too. Canvases end before their bitmaps are read.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "platform/tasks/files/temp_path.h"
#include "platform/ui/graphics/bitmap.h"
#include "platform/ui/graphics/cairo_canvas.h"
#include "platform/ui/graphics/canvas_command.h"
#include "platform/ui/graphics/recording_canvas.h"
#include "platform/ui/graphics/text_layout.h"

namespace ui {
namespace {

constexpr Color kWhite = ColorFromRgb(0xFF, 0xFF, 0xFF);
constexpr Color kRed = ColorFromRgb(0xFF, 0, 0);
constexpr Color kBlue = ColorFromRgb(0, 0, 0xFF);
constexpr Color kBlack = ColorFromRgb(0, 0, 0);

// The smallest rectangle holding every pixel that is not `background`; empty when none is.
Rect InkBounds(const Bitmap& bitmap, Color background) {
  // Starts with inverted bounds, so the first differing pixel sets all four; `right` stays -1 if
  // there is none.
  int left = bitmap.width(), top = bitmap.height(), right = -1, bottom = -1;
  for (int y = 0; y < bitmap.height(); ++y) {
    for (int x = 0; x < bitmap.width(); ++x) {
      if (bitmap.GetPixel(x, y) == background) continue;
      left = std::min(left, x);
      top = std::min(top, y);
      right = std::max(right, x);
      bottom = std::max(bottom, y);
    }
  }
  if (right < 0) return Rect{};
  // Both edges are inclusive, hence the + 1: a single pixel at x = 5 has left = right = 5 and
  // width 1.
  return Rect{left, top, right - left + 1, bottom - top + 1};
}

Bitmap WhiteBitmap(int width, int height) {
  Bitmap bitmap(width, height, Bitmap::Alpha::kOpaque);
  // The canvas is a temporary that ends with this statement, before the bitmap is returned.
  CairoCanvas(bitmap).DrawColor(kWhite);
  return bitmap;
}

TEST(CairoCanvasTest, FillsExactlyTheRectangleThroughTranslateClipAndRestore) {
  Bitmap bitmap = WhiteBitmap(40, 40);
  {
    CairoCanvas canvas(bitmap);
    canvas.Save();
    canvas.Translate(10, 5);
    // Given in translated coordinates, so it covers x 10 to 17 and y 5 to 12 of the bitmap.
    canvas.ClipRect(Rect{0, 0, 8, 8});
    canvas.FillRect(Rect{-100, -100, 1000, 1000}, kRed);  // cut to the clip at (10, 5)
    // Takes back both the translation and the clip; otherwise the blue rectangle would be shifted
    // and cut away.
    canvas.Restore();
    canvas.Restore();  // unmatched: ignored, painting goes on
    // Covers x 30 to 32 and y 30 to 31; the checks below probe its last pixel and the first ones
    // beyond.
    canvas.FillRect(Rect{30, 30, 3, 2}, kBlue);
  }
  EXPECT_EQ(bitmap.GetPixel(10, 5), kRed);
  EXPECT_EQ(bitmap.GetPixel(17, 12), kRed);
  EXPECT_EQ(bitmap.GetPixel(18, 12), kWhite);
  EXPECT_EQ(bitmap.GetPixel(9, 5), kWhite);
  EXPECT_EQ(bitmap.GetPixel(30, 30), kBlue);
  EXPECT_EQ(bitmap.GetPixel(32, 31), kBlue);
  EXPECT_EQ(bitmap.GetPixel(33, 31), kWhite);
  EXPECT_EQ(bitmap.GetPixel(32, 32), kWhite);
}

TEST(CairoCanvasTest, DrawColorBlendsOverTheClipOnly) {
  Bitmap bitmap = WhiteBitmap(10, 10);
  {
    CairoCanvas canvas(bitmap);
    canvas.ClipRect(Rect{0, 0, 5, 10});
    // Black at alpha 128 over white leaves 255 - 128 = 127, or 0x7F, in each channel.
    canvas.DrawColor(ColorFromArgb(0x80, 0, 0, 0));
  }
  const Color half = bitmap.GetPixel(0, 0);
  EXPECT_NEAR(ColorRed(half), 0x7F, 1);
  EXPECT_EQ(bitmap.GetPixel(5, 0), kWhite);
}

// Text is placed by the flags, centred vertically, and never drawn outside its rectangle.
TEST(CairoCanvasTest, PlacesAndClipsText) {
  const FontList font;
  const std::u16string text = u"Wolf";
  const int text_width = GetStringWidth(text, font);
  // With almost no width, left, centred and right text would start too close to their expected
  // places to mean anything.
  ASSERT_GT(text_width, 10);
  const Rect rect{20, 10, 100, 30};
  struct Case {
    int flags;
    int expected_left;  // where the logical extent starts
  };
  // The rectangle spans x 20 to 120. A text 40 wide would start at 20 on the left, at 80 on the
  // right and at 50 centred. No flags at all means left.
  for (const Case& c :
       {Case{kTextAlignLeft, 20}, Case{0, 20}, Case{kTextAlignRight, 120 - text_width},
        Case{kTextAlignCenter, 20 + (100 - text_width) / 2}}) {
    SCOPED_TRACE(c.flags);
    Bitmap bitmap = WhiteBitmap(140, 50);
    CairoCanvas(bitmap).DrawStringRect(text, font, kBlack, rect, c.flags);
    const Rect ink = InkBounds(bitmap, kWhite);
    // Glyph ink sits within a pixel or two of the logical extent.
    EXPECT_NEAR(ink.x, c.expected_left, 2);
    EXPECT_NEAR(ink.x + ink.width, c.expected_left + text_width, 2);
    const int ink_middle = ink.y + ink.height / 2;
    // Looser than the horizontal check, as the letters of "Wolf" have no descenders and need not
    // sit in the middle of the line's height.
    EXPECT_NEAR(ink_middle, rect.y + rect.height / 2, 4);
  }

  Bitmap clipped = WhiteBitmap(140, 50);
  // The text is too wide and the rectangle very low, so ink must be cut to x 20 to 50 and y 10 to
  // 18.
  CairoCanvas(clipped).DrawStringRect(u"Wolf Wolf Wolf Wolf Wolf", font, kBlack,
                                      Rect{20, 10, 30, 8}, kTextAlignLeft);
  const Rect ink = InkBounds(clipped, kWhite);
  EXPECT_GE(ink.x, 20);
  EXPECT_GE(ink.y, 10);
  EXPECT_LE(ink.x + ink.width, 50);
  EXPECT_LE(ink.y + ink.height, 18);
}

TEST(CairoCanvasTest, EmptyRectangleOrTextDrawsNothing) {
  Bitmap bitmap = WhiteBitmap(40, 40);
  {
    CairoCanvas canvas(bitmap);
    canvas.DrawStringRect(u"Wolf", FontList(), kBlack, Rect{0, 0, 0, 20}, kTextAlignLeft);
    canvas.DrawStringRect(u"", FontList(), kBlack, Rect{0, 0, 40, 40}, kTextAlignLeft);
  }
  EXPECT_EQ(InkBounds(bitmap, kWhite), Rect{});
}

// Starts by painting the whole canvas, so the result does not depend on what was there. The last
// text comes after Restore and is thus placed in untranslated coordinates.
void PaintSample(Canvas& canvas) {
  const FontList font;
  canvas.DrawColor(kWhite);
  canvas.FillRect(Rect{0, 0, 160, 1}, ColorFromRgb(0x80, 0x80, 0x80));
  canvas.Save();
  canvas.Translate(4, 4);
  canvas.ClipRect(Rect{0, 0, 150, 24});
  canvas.FillRect(Rect{0, 0, 150, 24}, ColorFromRgb(0xDD, 0xE4, 0xF0));
  canvas.DrawStringRect(u"jane@example.org", font.DeriveWithWeight(FontList::kBoldWeight),
                        ColorFromRgb(0x20, 0x20, 0x20), Rect{4, 0, 142, 24}, kTextAlignLeft);
  canvas.Restore();
  canvas.DrawStringRect(u"Home \u00e9\u00df", font.DeriveWithSizeDelta(-1),
                        ColorFromRgb(0x60, 0x60, 0x60), Rect{4, 28, 150, 24}, kTextAlignRight);
}

// A recording replayed onto cairo paints the same pixels as painting onto cairo directly.
TEST(RecordingCanvasTest, RecordsCallsInOrderAndReplaysThemOntoCairo) {
  RecordingCanvas recording;
  PaintSample(recording);
  const FontList font;
  const std::vector<CanvasCommand> expected_start = {
      DrawColorCommand{kWhite},
      FillRectCommand{Rect{0, 0, 160, 1}, ColorFromRgb(0x80, 0x80, 0x80)},
      SaveCommand{},
      TranslateCommand{4, 4},
      ClipRectCommand{Rect{0, 0, 150, 24}},
      FillRectCommand{Rect{0, 0, 150, 24}, ColorFromRgb(0xDD, 0xE4, 0xF0)},
      DrawStringRectCommand{u"jane@example.org", font.DeriveWithWeight(FontList::kBoldWeight),
                            ColorFromRgb(0x20, 0x20, 0x20), Rect{4, 0, 142, 24}, kTextAlignLeft},
      RestoreCommand{},
  };
  // Eight commands are compared in full; the ninth, the last text, is only counted here and
  // covered by the replay. The size must be asserted first because std::equal reads eight entries
  // from the recording without checking its length.
  ASSERT_EQ(recording.commands().size(), expected_start.size() + 1);
  EXPECT_TRUE(
      std::equal(expected_start.begin(), expected_start.end(), recording.commands().begin()));

  Bitmap direct(160, 56, Bitmap::Alpha::kOpaque);
  Bitmap replayed(160, 56, Bitmap::Alpha::kOpaque);
  {
    CairoCanvas direct_canvas(direct);
    PaintSample(direct_canvas);
    CairoCanvas replay_canvas(replayed);
    // Taking the commands empties the recording, which is checked below.
    ReplayCommands(recording.TakeCommands(), replay_canvas);
  }
  EXPECT_TRUE(recording.commands().empty());
  for (int y = 0; y < 56; ++y) {
    // ASSERT stops at the first difference instead of reporting up to 160 * 56 = 8960 of them.
    for (int x = 0; x < 160; ++x) ASSERT_EQ(direct.GetPixel(x, y), replayed.GetPixel(x, y));
  }
}

// The sample scene painted with cairo matches the committed reference image, within a small
// difference a channel. Run with APPHOST_UPDATE_GOLDEN=1 to write the reference anew.
TEST(CairoCanvasTest, MatchesTheReferenceImage) {
  const std::string reference = std::string(APPHOST_UI_TEST_DATA) + "/canvas_sample.png";
  Bitmap painted(160, 56, Bitmap::Alpha::kOpaque);
  {
    CairoCanvas canvas(painted);
    PaintSample(canvas);
  }
  // Only the variable's presence counts, not its value. The comparison below still runs, then
  // against the file just written.
  if (std::getenv("APPHOST_UPDATE_GOLDEN") != nullptr) {
    ASSERT_TRUE(painted.WritePng(reference));
  }

  const Bitmap expected = Bitmap::ReadPng(reference);
  ASSERT_FALSE(expected.IsEmpty()) << reference;
  // Sizes must agree before the loop, which reads both bitmaps at the same positions.
  ASSERT_EQ(expected.width(), painted.width());
  ASSERT_EQ(expected.height(), painted.height());
  constexpr int kTolerance = 8;
  int worst = 0;
  for (int y = 0; y < painted.height(); ++y) {
    for (int x = 0; x < painted.width(); ++x) {
      const Color a = painted.GetPixel(x, y), b = expected.GetPixel(x, y);
      // Picks out the three low bytes; the top one is not compared.
      for (int shift : {16, 8, 0}) {
        // The casts make the subtraction signed: 0x10 - 0x18 gives -8, so a difference of 8, which
        // is just within the tolerance.
        worst = std::max(worst, std::abs(static_cast<int>((a >> shift) & 0xFF) -
                                         static_cast<int>((b >> shift) & 0xFF)));
      }
    }
  }
  EXPECT_LE(worst, kTolerance);
}

}  // namespace
}  // namespace ui
