#include "platform/ui/graphics/text_layout.h"

#include <glib-object.h>
#include <pango/pangocairo.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/tasks/strings/utf_conversion.h"
#include "platform/ui/base/toolkit_libraries.h"

namespace ui {

namespace {

// Created on first use and kept for the life of the process, like fontconfig's own caches.
PangoContext* SharedContext() {
  static PangoContext* const context = [] {
    PangoFontMap* font_map = Pango().pango_cairo_font_map_new_for_font_type(CAIRO_FONT_TYPE_FT);
    PangoContext* created = Pango().pango_font_map_create_context(font_map);
    Pango().g_object_unref(font_map);  // the context holds it
    cairo_font_options_t* options = Cairo().cairo_font_options_create();
    Cairo().cairo_font_options_set_antialias(options, CAIRO_ANTIALIAS_GRAY);
    Cairo().cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_SLIGHT);
    Cairo().cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_ON);
    Pango().pango_cairo_context_set_font_options(created, options);
    Cairo().cairo_font_options_destroy(options);
    // Sizes are absolute pixel sizes, so the resolution only has to be fixed.
    Pango().pango_cairo_context_set_resolution(created, 96.0);
    return created;
  }();
  return context;
}

// The layouts made last, newest first, each holding a reference. Text is mostly measured and
// then drawn straight after (a row measures its label to place it at its end), and laying it
// out is most of the cost of either. The list is short on purpose: it saves the second layout
// of that pair, it is not a store of every text on screen.
constexpr size_t kRecentLayouts = 8;

struct RecentLayout {
  std::u16string text;
  FontList font;
  UniquePtr<PangoLayout, &PangoLibrary::g_object_unref> layout;
  int width;
  int height;
};

std::vector<RecentLayout>& RecentLayouts() {
  static auto* const recent = new std::vector<RecentLayout>();
  return *recent;
}

PangoLayout* Ref(PangoLayout* layout) {
  // Parenthesised: glib defines g_object_ref as a function-like macro too.
  return static_cast<PangoLayout*>((Pango().g_object_ref)(layout));
}

int CeilPixels(int pango_units) {
  return static_cast<int>((static_cast<long long>(pango_units) + PANGO_SCALE - 1) / PANGO_SCALE);
}

}  // namespace

TextLayout::TextLayout(std::u16string_view text, const FontList& font) {
  std::vector<RecentLayout>& recent = RecentLayouts();
  const auto found = std::ranges::find_if(
      recent, [&](const RecentLayout& entry) { return entry.text == text && entry.font == font; });
  if (found != recent.end()) {
    std::rotate(recent.begin(), found, found + 1);
    layout_.reset(Ref(recent.front().layout.get()));
    width_ = recent.front().width;
    height_ = recent.front().height;
    return;
  }

  layout_.reset(Pango().pango_layout_new(SharedContext()));
  std::string utf8;
  // Bad parts come back as U+FFFD, which is what is drawn for them.
  static_cast<void>(tasks::Utf16ToUtf8(text, &utf8));

  PangoFontDescription* description = Pango().pango_font_description_new();
  Pango().pango_font_description_set_family(description, font.families().c_str());
  Pango().pango_font_description_set_weight(description, static_cast<PangoWeight>(font.weight()));
  Pango().pango_font_description_set_absolute_size(description,
                                                   static_cast<double>(font.size()) * PANGO_SCALE);
  Pango().pango_layout_set_font_description(layout_.get(), description);
  Pango().pango_font_description_free(description);

  Pango().pango_layout_set_single_paragraph_mode(layout_.get(), TRUE);
  Pango().pango_layout_set_text(layout_.get(), utf8.data(), static_cast<int>(utf8.size()));

  PangoRectangle logical;
  Pango().pango_layout_get_extents(layout_.get(), nullptr, &logical);
  width_ = CeilPixels(logical.width);
  height_ = CeilPixels(logical.height);

  if (recent.size() == kRecentLayouts) recent.pop_back();
  recent.insert(recent.begin(),
                RecentLayout{std::u16string(text), font,
                             decltype(RecentLayout::layout)(Ref(layout_.get())), width_, height_});
}

void TextLayout::Draw(cairo_t* cairo, double x, double y, Color color) const {
  Cairo().cairo_save(cairo);
  Cairo().cairo_set_source_rgba(cairo, ColorRed(color) / 255.0, ColorGreen(color) / 255.0,
                                ColorBlue(color) / 255.0, ColorAlpha(color) / 255.0);
  Cairo().cairo_move_to(cairo, x, y);
  Pango().pango_cairo_show_layout(cairo, layout_.get());
  Cairo().cairo_restore(cairo);
}

int GetStringWidth(std::u16string_view text, const FontList& font) {
  return TextLayout(text, font).width();
}

}  // namespace ui
