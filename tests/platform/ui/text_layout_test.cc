/*
 * Checks text measurement and drawing against Pango itself and against the installed fonts. A
 * helper measures a string with a font map of its own, and the widths from the code under test
 * must equal that result to the pixel. Other tests cover malformed, empty and very long text, the
 * font that is really loaded, and a layout held while many others are made.
 */
#include "platform/ui/graphics/text_layout.h"

#include <gtest/gtest.h>
#include <pango/pangocairo.h>

#include <limits>
#include <string>

#include "platform/ui/graphics/bitmap.h"

namespace ui {
namespace {

// Measures with pango directly, as a program of its own would: its own font map, the same
// family, weight and pixel size.
int PangoWidth(const char* utf8, const char* family, int size, int weight) {
  PangoFontMap* font_map = pango_cairo_font_map_new_for_font_type(CAIRO_FONT_TYPE_FT);
  PangoContext* context = pango_font_map_create_context(font_map);
  // These options affect the advance widths, hinted metrics above all, so a change here can break
  // the exact comparison by a pixel.
  cairo_font_options_t* options = cairo_font_options_create();
  cairo_font_options_set_antialias(options, CAIRO_ANTIALIAS_GRAY);
  cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_SLIGHT);
  cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_ON);
  pango_cairo_context_set_font_options(context, options);
  PangoLayout* layout = pango_layout_new(context);
  PangoFontDescription* description = pango_font_description_new();
  pango_font_description_set_family(description, family);
  pango_font_description_set_weight(description, static_cast<PangoWeight>(weight));
  // An absolute size is in device units times PANGO_SCALE, so it is taken as pixels and no screen
  // resolution enters into it.
  pango_font_description_set_absolute_size(description, size * PANGO_SCALE);
  pango_layout_set_font_description(layout, description);
  pango_layout_set_text(layout, utf8, -1);
  PangoRectangle logical;
  // The logical rectangle covers the advances, including spaces at the ends, where the ink
  // rectangle would cover just the drawn marks.
  pango_layout_get_extents(layout, nullptr, &logical);
  // The layout took its own copy of the description, so this one is still the helper's to free.
  pango_font_description_free(description);
  g_object_unref(layout);
  cairo_font_options_destroy(options);
  g_object_unref(context);
  g_object_unref(font_map);
  // Rounds up to whole pixels: with 1024 units to a pixel, 10240 units give 10 and 10241 give 11.
  return (logical.width + PANGO_SCALE - 1) / PANGO_SCALE;
}

TEST(TextLayoutTest, WidthsAreThoseThatPangoMeasures) {
  // text and utf8 must spell the same string, since one goes to the code under test and the other
  // to Pango.
  struct Case {
    std::u16string text;
    const char* utf8;
    FontList font;
  };
  const FontList base;
  const Case cases[] = {
      {u"jane@example.org", "jane@example.org", base},
      {u"jane@example.org", "jane@example.org", base.DeriveWithWeight(FontList::kBoldWeight)},
      {u"Home address, 12 Long Street", "Home address, 12 Long Street",
       base.DeriveWithSizeDelta(-1)},
      {u"\u00c9l\u00e9onore \u00df", "\u00c9l\u00e9onore \u00df", FontList("DejaVu Sans", 30, 400)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.utf8);
    EXPECT_EQ(GetStringWidth(c.text, c.font),
              PangoWidth(c.utf8, c.font.families().c_str(), c.font.size(), c.font.weight()));
  }
}

TEST(TextLayoutTest, BoldAndSmallerFontsChangeTheWidthAsExpected) {
  const FontList base;
  const std::u16string text = u"Suggestions";
  const int regular = GetStringWidth(text, base);
  EXPECT_GT(GetStringWidth(text, base.DeriveWithWeight(FontList::kBoldWeight)), regular);
  EXPECT_LT(GetStringWidth(text, base.DeriveWithSizeDelta(-1)), regular);
  EXPECT_EQ(GetStringWidth(u"", base), 0);
  EXPECT_GT(TextLayout(u"", base).height(), 0);  // an empty line still has a height
}

// A lone surrogate is laid out as U+FFFD; text far longer than a form field is measured
// without overflow.
TEST(TextLayoutTest, BadAndLongTextMeasures) {
  const FontList font;
  // The hex escape ends at z because z is no hex digit; a letter from a to f there would be read
  // as part of the number.
  EXPECT_EQ(GetStringWidth(u"a\xD800z", font), GetStringWidth(u"a\uFFFDz", font));
  EXPECT_EQ(GetStringWidth(u"a\xDC00", font), GetStringWidth(u"a\uFFFD", font));
  // An int of Pango units holds 2097151 pixels, about 20 for each of these letters, so a wide run
  // can come near the limit. A width clamped to the largest int would fail the second check.
  const std::u16string long_text(100000, u'm');
  const int width = GetStringWidth(long_text, font);
  EXPECT_GT(width, 100000);
  EXPECT_LT(width, std::numeric_limits<int>::max());
}

// Widths only match across machines when the fixed font package is what fontconfig finds.
TEST(TextLayoutTest, DefaultFontIsTheFixedFamily) {
  PangoFontMap* font_map = pango_cairo_font_map_new_for_font_type(CAIRO_FONT_TYPE_FT);
  PangoContext* context = pango_font_map_create_context(font_map);
  PangoFontDescription* wanted = pango_font_description_from_string(FontList().families().c_str());
  // Both weights are loaded because a machine can have the regular face and lack the bold one.
  for (int weight : {FontList::kNormalWeight, FontList::kBoldWeight}) {
    pango_font_description_set_weight(wanted, static_cast<PangoWeight>(weight));
    PangoFont* font = pango_font_map_load_font(font_map, context, wanted);
    ASSERT_NE(font, nullptr);
    // Fontconfig may substitute another font instead of failing, so a non-null font proves little;
    // the description tells which face was picked. The family string belongs to got and has to be
    // compared before got is freed.
    PangoFontDescription* got = pango_font_describe(font);
    EXPECT_STREQ(pango_font_description_get_family(got), "DejaVu Sans");
    EXPECT_EQ(pango_font_description_get_weight(got), weight);
    pango_font_description_free(got);
    g_object_unref(font);
  }
  pango_font_description_free(wanted);
  g_object_unref(context);
  g_object_unref(font_map);
}

// A layout stays whole while held, also after newer texts pushed it out of the kept ones.
TEST(TextLayoutTest, AHeldLayoutOutlivesTheKeptOnes) {
  const FontList font;
  const TextLayout held(u"held", font);
  const int width = held.width();
  // Each pass measures a text of another length, from 1 to 20 letters, so none repeats an earlier
  // one.
  for (int i = 0; i < 20; ++i) {
    EXPECT_GT(GetStringWidth(std::u16string(static_cast<size_t>(i + 1), u'x'), font), 0);
  }
  EXPECT_EQ(TextLayout(u"held", font).width(), width);
  Bitmap bitmap(40, 20, Bitmap::Alpha::kOpaque);
  cairo_t* cairo = cairo_create(bitmap.surface());
  held.Draw(cairo, 0, 0, ColorFromRgb(0xFF, 0xFF, 0xFF));
  cairo_destroy(cairo);
  // Drawing may still be pending in cairo, so the surface is flushed before its pixels are read
  // directly.
  cairo_surface_flush(bitmap.surface());
  // The bitmap is expected to start black, so one pixel of another colour, even a grey edge of a
  // letter, shows that held still draws.
  bool inked = false;
  for (int x = 0; x < 40 && !inked; ++x) {
    for (int y = 0; y < 20 && !inked; ++y) inked = bitmap.GetPixel(x, y) != ColorFromRgb(0, 0, 0);
  }
  EXPECT_TRUE(inked);
}

}  // namespace
}  // namespace ui
