// suggestion_popup_bench: the time to paint a 20-row form-suggestion popup (values with
// labels, one line selected) through the popup view's paint and its DrawRow, against a bare
// program that draws the same rows with cairo and pango directly: the same fonts, colours,
// places and font options, onto the same image surface. Both pictures are compared first, so
// the two draw the same thing. Prints the median time per paint of each and their ratio, and
// exits with 1 when the view takes more than 1.3 times the bare program's time. The toolkit
// keeps only its last 8 text layouts, fewer than the 35 texts of a paint, so the view lays out
// every text anew in each paint, as the bare program does. Last, the time from a frame's
// ShowSuggestions to the popup's first painted frame, on screen and for an offscreen page.
#include <cairo.h>
#include <pango/pangocairo.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "bench/suggestion_popup/show_to_first_frame.h"
#include "bench/support/paired_stats.h"
#include "platform/tasks/loop/run_loop.h"
#include "platform/tasks/strings/utf_conversion.h"
#include "platform/ui/graphics/bitmap.h"
#include "platform/ui/graphics/cairo_canvas.h"
#include "platform/ui/graphics/color_id.h"
#include "platform/ui/graphics/color_provider.h"
#include "platform/ui/views/widget.h"
#include "tests/support/list_suggestion_controller.h"
#include "tests/support/script_environment_process.h"
#include "views/suggestion_popup_view.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kRows = 20;
constexpr int kSelectedLine = 3;
constexpr int kRounds = 21;
constexpr double kLimit = 1.3;
// Channel levels by which the two pictures may differ where glyph edges meet a clip.
constexpr int kPixelTolerance = 8;

// The rows and fonts as a program without the toolkit holds them: UTF-8 text, one font
// description per font, one pango context made once.
class BarePopupPainter {
 public:
  BarePopupPainter(const host::ListSuggestionController& controller, const ui::Rect& popup)
      : popup_(popup) {
    PangoFontMap* font_map = pango_cairo_font_map_new_for_font_type(CAIRO_FONT_TYPE_FT);
    context_ = pango_font_map_create_context(font_map);
    g_object_unref(font_map);
    cairo_font_options_t* options = cairo_font_options_create();
    cairo_font_options_set_antialias(options, CAIRO_ANTIALIAS_GRAY);
    cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_SLIGHT);
    cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_ON);
    pango_cairo_context_set_font_options(context_, options);
    cairo_font_options_destroy(options);
    pango_cairo_context_set_resolution(context_, 96.0);
    value_font_ = Describe(controller.ValueFont(0));
    label_font_ = Describe(controller.LabelFont(0));
    for (int line = 0; line < controller.LineCount(); ++line) {
      std::string value;
      std::string label;
      static_cast<void>(tasks::Utf16ToUtf8(controller.ValueAt(line), &value));
      static_cast<void>(tasks::Utf16ToUtf8(controller.LabelAt(line), &label));
      rows_.push_back(Row{std::move(value), std::move(label), controller.RowBounds(line)});
    }
  }
  ~BarePopupPainter() {
    pango_font_description_free(value_font_);
    pango_font_description_free(label_font_);
    g_object_unref(context_);
  }

  void Paint(cairo_surface_t* surface) const {
    const ui::ColorProvider& colors = ui::ColorProvider::GetDefault();
    cairo_t* cairo = cairo_create(surface);
    SetSource(cairo, colors.GetColor(ui::kColorPopupBackground));
    cairo_paint(cairo);
    SetSource(cairo, colors.GetColor(ui::kColorPopupBorder));
    cairo_rectangle(cairo, 0, 0, popup_.width, 1);
    cairo_rectangle(cairo, 0, popup_.height - 1, popup_.width, 1);
    cairo_rectangle(cairo, 0, 1, 1, popup_.height - 2);
    cairo_rectangle(cairo, popup_.width - 1, 1, 1, popup_.height - 2);
    cairo_fill(cairo);
    for (size_t line = 0; line < rows_.size(); ++line) {
      const Row& row = rows_[line];
      SetSource(cairo, colors.GetColor(line == kSelectedLine ? ui::kColorPopupSelectedBackground
                                                             : ui::kColorPopupBackground));
      cairo_rectangle(cairo, row.bounds.x, row.bounds.y, row.bounds.width, row.bounds.height);
      cairo_fill(cairo);
      const int left = row.bounds.x + 4;
      const int right = row.bounds.x + row.bounds.width - 4;
      DrawText(cairo, row.value, value_font_, colors.GetColor(ui::kColorPopupText), left, false,
               row.bounds.y + 2, row.bounds.height - 4);
      if (row.label.empty()) continue;
      DrawText(cairo, row.label, label_font_, colors.GetColor(ui::kColorPopupSecondaryText), right,
               true, row.bounds.y, row.bounds.height);
    }
    cairo_destroy(cairo);
    cairo_surface_flush(surface);
  }

 private:
  struct Row {
    std::string value;
    std::string label;
    ui::Rect bounds;
  };

  static PangoFontDescription* Describe(const ui::FontList& font) {
    PangoFontDescription* description = pango_font_description_new();
    pango_font_description_set_family(description, font.families().c_str());
    pango_font_description_set_weight(description, static_cast<PangoWeight>(font.weight()));
    pango_font_description_set_absolute_size(description, font.size() * PANGO_SCALE);
    return description;
  }

  static void SetSource(cairo_t* cairo, ui::Color color) {
    cairo_set_source_rgba(cairo, ui::ColorRed(color) / 255.0, ui::ColorGreen(color) / 255.0,
                          ui::ColorBlue(color) / 255.0, ui::ColorAlpha(color) / 255.0);
  }

  // Draws `text` with its start at `x` (its end, when `from_right`), centred in the band
  // `top` .. `top + height`.
  void DrawText(cairo_t* cairo, const std::string& text, const PangoFontDescription* font,
                ui::Color color, int x, bool from_right, int top, int height) const {
    PangoLayout* layout = pango_layout_new(context_);
    pango_layout_set_font_description(layout, font);
    pango_layout_set_single_paragraph_mode(layout, TRUE);
    pango_layout_set_text(layout, text.data(), static_cast<int>(text.size()));
    PangoRectangle logical;
    pango_layout_get_extents(layout, nullptr, &logical);
    const int width = (logical.width + PANGO_SCALE - 1) / PANGO_SCALE;
    const int text_height = (logical.height + PANGO_SCALE - 1) / PANGO_SCALE;
    SetSource(cairo, color);
    cairo_move_to(cairo, from_right ? x - width : x, top + (height - text_height) / 2);
    pango_cairo_show_layout(cairo, layout);
    g_object_unref(layout);
  }

  ui::Rect popup_;
  PangoContext* context_ = nullptr;
  PangoFontDescription* value_font_ = nullptr;
  PangoFontDescription* label_font_ = nullptr;
  std::vector<Row> rows_;
};

template <typename Paint>
double MicrosecondsPerPaint(int paints, Paint paint) {
  const Clock::time_point start = Clock::now();
  for (int i = 0; i < paints; ++i) paint();
  return std::chrono::duration<double, std::micro>(Clock::now() - start).count() / paints;
}

int LargestDifference(const ui::Bitmap& a, const ui::Bitmap& b, int* differing_pixels) {
  int largest = 0;
  *differing_pixels = 0;
  for (int y = 0; y < a.height(); ++y) {
    for (int x = 0; x < a.width(); ++x) {
      const ui::Color p = a.GetPixel(x, y);
      const ui::Color q = b.GetPixel(x, y);
      const int difference = std::max({std::abs(ui::ColorRed(p) - ui::ColorRed(q)),
                                       std::abs(ui::ColorGreen(p) - ui::ColorGreen(q)),
                                       std::abs(ui::ColorBlue(p) - ui::ColorBlue(q))});
      if (difference != 0) ++*differing_pixels;
      largest = std::max(largest, difference);
    }
  }
  return largest;
}

std::u16string Ascii(const std::string& text) { return std::u16string(text.begin(), text.end()); }

}  // namespace

int main(int argc, char** argv) {
  const int paints = argc > 1 ? std::max(1, std::atoi(argv[1])) : 100;

  std::vector<std::u16string> values;
  std::vector<std::u16string> labels;
  for (int i = 0; i < kRows; ++i) {
    const std::string n = std::to_string(i + 1);
    values.push_back(Ascii("contact" + n + "@example.org"));
    labels.push_back(i % 4 == 3 ? std::u16string() : Ascii("Saved address " + n));
  }
  host::ListSuggestionController controller(values, labels);
  controller.FitPopupTo(ui::Point{100, 200});
  const ui::Rect popup = controller.popup_bounds();

  // The main thread's loop, and the script engine that the frame's show request needs.
  static_cast<void>(host::testing::ScriptEnvironmentProcess::Get(""));
  ui::Widget parent;
  parent.Init(nullptr);
  parent.SetBounds(ui::Rect{0, 0, 800, 800});
  parent.Show();
  auto* view = new host::SuggestionPopupView(&controller, &parent);
  controller.set_view(view);
  view->Show();
  view->SetSelection(kSelectedLine);
  tasks::RunLoop().RunUntilIdle();

  ui::Bitmap view_picture(popup.width, popup.height, ui::Bitmap::Alpha::kOpaque);
  ui::Bitmap bare_picture(popup.width, popup.height, ui::Bitmap::Alpha::kOpaque);
  const BarePopupPainter bare(controller, popup);
  const auto paint_view = [&] {
    ui::CairoCanvas canvas(view_picture);
    view->Paint(canvas);
  };
  const auto paint_bare = [&] { bare.Paint(bare_picture.surface()); };

  paint_view();
  paint_bare();
  int differing = 0;
  const int largest = LargestDifference(view_picture, bare_picture, &differing);
  std::printf("%d x %d popup, %d rows: pictures differ in %d pixels, by at most %d levels\n",
              popup.width, popup.height, kRows, differing, largest);
  if (largest > kPixelTolerance) {
    std::printf("the bare program does not draw what the view draws\n");
    return 1;
  }

  // Rounds of the two alternate, and the ratio is the median of the rounds' ratios, so that a
  // change in the machine's speed during the run cancels out.
  std::vector<double> view_times;
  std::vector<double> bare_times;
  std::vector<double> ratios;
  for (int round = 0; round < kRounds; ++round) {
    double view_time = 0;
    double bare_time = 0;
    if (round % 2 == 0) {
      bare_time = MicrosecondsPerPaint(paints, paint_bare);
      view_time = MicrosecondsPerPaint(paints, paint_view);
    } else {
      view_time = MicrosecondsPerPaint(paints, paint_view);
      bare_time = MicrosecondsPerPaint(paints, paint_bare);
    }
    view_times.push_back(view_time);
    bare_times.push_back(bare_time);
    ratios.push_back(view_time / bare_time);
  }
  const double ratio = ::bench::Median(ratios);
  std::printf("paint through the view and DrawRow   %8.1f us per paint (median of %d rounds)\n",
              ::bench::Median(view_times), kRounds);
  std::printf("bare cairo and pango                 %8.1f us per paint\n",
              ::bench::Median(bare_times));
  std::printf("ratio %.3f (limit %.1f) %s\n", ratio, kLimit, ratio <= kLimit ? "ok" : "OVER");

  controller.TeardownNativeView();
  tasks::RunLoop().RunUntilIdle();
  parent.Close();

  constexpr int kShowRounds = 51;
  const host::bench::ShowToFirstFrame shown =
      host::bench::MeasureShowToFirstFrame(kRows, kShowRounds);
  std::printf(
      "ShowSuggestions to the first painted frame, %d rows: %8.1f us on screen, %8.1f us "
      "offscreen (medians of %d)\n",
      kRows, shown.onscreen, shown.offscreen, kShowRounds);
  return ratio <= kLimit ? 0 : 1;
}
