// Painting of the form-suggestion popup view: the commands of its paint and of each row in
// both writing directions, real pixels in the popup widget's backing store, and the picture
// handed to the offscreen view proxy of a page rendered offscreen.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/ui/graphics/color_id.h"
#include "platform/ui/graphics/color_provider.h"
#include "platform/ui/graphics/recording_canvas.h"
#include "platform/ui/graphics/text_layout.h"
#include "platform/ui/graphics/ui_locale.h"
#include "platform/ui/views/border.h"
#include "tests/views/suggestion_popup_fixture.h"
#include "views/offscreen_render_view.h"
#include "views/suggestion_popup_view.h"

namespace host {
namespace {

ui::Color Colour(int id) { return ui::ColorProvider::GetDefault().GetColor(id); }

// The popup's own painting, without its row views' (which paint nothing).
std::vector<ui::CanvasCommand> PaintCommands(SuggestionPopupView& view) {
  ui::RecordingCanvas canvas;
  view.Paint(canvas);
  std::vector<ui::CanvasCommand> commands = canvas.TakeCommands();
  // The row views' part starts at the first SaveCommand, so everything from there on is cut. If
  // the popup's own painting ever saved the canvas, its tail would be lost here too.
  for (auto it = commands.begin(); it != commands.end(); ++it) {
    if (std::holds_alternative<ui::SaveCommand>(*it)) {
      commands.erase(it, commands.end());
      break;
    }
  }
  return commands;
}

// Restores the user-interface locale that a case changed.
class ScopedLocale {
 public:
  explicit ScopedLocale(std::string locale) : previous_(ui::GetUserInterfaceLocale()) {
    ui::SetUserInterfaceLocale(std::move(locale));
  }
  ~ScopedLocale() { ui::SetUserInterfaceLocale(previous_); }

 private:
  std::string previous_;
};

TEST_F(SuggestionPopupTest, PaintsBackgroundBorderAndEachRowAtItsEdges) {
  for (const bool right_to_left : {false, true}) {
    SCOPED_TRACE(right_to_left ? "right to left" : "left to right");
    // Set before the popup is shown and restored at the end of the pass, so painting and
    // expectations use the same writing direction.
    const ScopedLocale locale(right_to_left ? "he-IL" : "en-US");
    SuggestionPopupView* view = ShowPopup();
    view->SetSelection(1);

    // The comparison depends on order: background, border, then for each row its fill, its value
    // and its label.
    std::vector<ui::CanvasCommand> expected = {ui::DrawColorCommand{Colour(13)}};
    ui::RecordingCanvas border;
    ui::CreateSolidBorder(1, Colour(2))->Paint(view->GetLocalBounds(), border);
    for (const ui::CanvasCommand& command : border.commands()) expected.push_back(command);
    const int flags = right_to_left ? ui::kTextAlignRight : ui::kTextAlignLeft;
    const char16_t* values[] = {u"alpha", u"beta", u"gamma"};
    const char16_t* labels[] = {u"first", u"", u"third"};
    for (int line = 0; line < 3; ++line) {
      const ui::Rect row = controller_.RowBounds(line);
      expected.push_back(ui::FillRectCommand{row, Colour(line == 1 ? 14 : 13)});
      const int row_right = row.x + row.width;
      const int value_width = ui::GetStringWidth(values[line], controller_.ValueFont(line));
      // The value keeps 4 pixels from its starting edge. For a row at x 1, 100 wide, and a value
      // 30 wide, that is x 5 left to right and 101 - 4 - 30 = 67 right to left.
      const int value_x = right_to_left ? row_right - 4 - value_width : row.x + 4;
      expected.push_back(ui::DrawStringRectCommand{
          values[line], controller_.ValueFont(line), Colour(15),
          ui::Rect{value_x, row.y + 2, value_width, row.height - 4}, flags});
      // An empty label, as in the middle line, must yield no command at all rather than an empty
      // string.
      if (labels[line][0] == u'\0') continue;
      const int label_width = ui::GetStringWidth(labels[line], controller_.LabelFont(line));
      // Labels sit at the opposite edge from the value and use the full row height, without the
      // value's 2 pixel inset.
      const int label_x = right_to_left ? row.x + 4 : row_right - 4 - label_width;
      expected.push_back(
          ui::DrawStringRectCommand{labels[line], controller_.LabelFont(line), Colour(16),
                                    ui::Rect{label_x, row.y, label_width, row.height}, flags});
    }
    EXPECT_EQ(PaintCommands(*view), expected);
    // The old view must be gone before the next pass shows another one with the same controller.
    HideAndSettle();
  }
}

TEST_F(SuggestionPopupTest, PaintsNothingWhileTheRowsAreNotThoseOfTheList) {
  SuggestionPopupView* view = ShowPopup();
  // Four values now face three rows. Painting has to stay empty until OnListChanged brings the
  // rows in line with the list.
  controller_.SetLists({u"one", u"two", u"three", u"four"}, {});
  EXPECT_TRUE(PaintCommands(*view).empty());
  view->OnListChanged();
  EXPECT_FALSE(PaintCommands(*view).empty());
}

// A pixel darker than the background within `rect`: text was drawn there.
bool HasInk(const ui::Bitmap& bitmap, const ui::Rect& rect) {
  for (int y = rect.y; y < rect.y + rect.height; ++y) {
    for (int x = rect.x; x < rect.x + rect.width; ++x) {
      // Only green is tested, so this works just on backgrounds whose green is 0x90 or more. The
      // rectangle must lie inside the bitmap.
      if (ui::ColorGreen(bitmap.GetPixel(x, y)) < 0x90) return true;
    }
  }
  return false;
}

TEST_F(SuggestionPopupTest, PaintsRealPixelsIntoThePopupWidget) {
  SuggestionPopupView* view = ShowPopup();
  view->SetSelection(0);
  // Lets the pending paint reach the backing store before pixels are read.
  tasks::RunLoop().RunUntilIdle();
  const ui::Bitmap& picture = view->GetWidget()->backing_store();
  const ui::Rect bounds = controller_.popup_bounds();
  ASSERT_EQ(picture.width(), bounds.width);
  ASSERT_EQ(picture.height(), bounds.height);
  EXPECT_EQ(picture.GetPixel(0, 0), Colour(2));
  EXPECT_EQ(picture.GetPixel(bounds.width - 1, bounds.height - 1), Colour(2));
  // (2, 2) lies inside the 1 pixel border and left of the text, which starts at x 5, so it shows
  // the plain row fill.
  EXPECT_EQ(picture.GetPixel(2, 2), Colour(14));                  // the selected line
  EXPECT_EQ(picture.GetPixel(bounds.width - 3, 30), Colour(13));  // beta has no label
  const int value_width = ui::GetStringWidth(u"alpha", controller_.ValueFont(0));
  // Border 1 plus inset 4 gives x 5, and border 1 plus inset 2 gives y 3.
  EXPECT_TRUE(HasInk(picture, ui::Rect{5, 3, value_width, 20}));
  const int label_width = ui::GetStringWidth(u"first", controller_.LabelFont(0));
  EXPECT_TRUE(HasInk(picture, ui::Rect{bounds.width - 5 - label_width, 1, label_width, 24}));
  // A strip from 2 pixels past the value must stay blank, which shows that the text does not run
  // beyond its measured width.
  EXPECT_FALSE(HasInk(picture, ui::Rect{5 + value_width + 2, 3, 10, 20}));
}

TEST_F(SuggestionPopupTest, AnOffscreenPagesPopupPaintsIntoItsProxy) {
  parent_.Hide();  // offscreen pages show no window
  OffscreenRenderView page(ui::Size{400, 300}, ui::ColorFromRgb(0, 0, 0));
  SuggestionPopupView* view = MakeView(&parent_);
  auto proxy = std::make_unique<OffscreenViewProxy>(view);
  OffscreenViewProxy* proxy_ptr = proxy.get();
  // The proxy needs its observer before the view paints, as it drops bitmaps while unobserved. The
  // raw pointer stays usable after the move because the view then owns the proxy.
  page.AddViewProxy(proxy_ptr);
  view->SetViewProxy(std::move(proxy));
  const ui::Rect in_page{10, 30, controller_.popup_bounds().width,
                         controller_.popup_bounds().height};
  // Set before Show, because the proxy's bounds are checked right after it, with no loop run
  // between.
  controller_.set_bounds_in_parent_view(in_page);
  view->Show();
  ASSERT_NE(view->GetWidget(), nullptr);
  EXPECT_EQ(proxy_ptr->bounds(), in_page);
  tasks::RunLoop().RunUntilIdle();
  ASSERT_GE(page.frame_count(), 1);
  // The popup starts at x 10 in the page, so x 9 still has the page's black and x 10 is the
  // border.
  EXPECT_EQ(page.frame().GetPixel(9, 30), ui::ColorFromRgb(0, 0, 0));
  EXPECT_EQ(page.frame().GetPixel(10, 30), Colour(2));
  EXPECT_EQ(page.frame().GetPixel(in_page.x + in_page.width - 3, 30 + 30), Colour(13));
  // The popup's text origin (5, 3) moved by its place in the page, (10, 30), gives (15, 33).
  EXPECT_TRUE(HasInk(page.frame(), ui::Rect{15, 33, 20, 20}));

  HideAndSettle();  // the view goes, and its proxy with it
  // The proxy is deleted by now, so proxy_ptr serves as an address to look up and must not be
  // dereferenced.
  EXPECT_FALSE(page.HasViewProxy(proxy_ptr));
}

}  // namespace
}  // namespace host
