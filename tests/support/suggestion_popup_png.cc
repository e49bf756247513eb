// suggestion_popup_png: writes the picture of a form-suggestion popup, painted by the popup's
// own controller and view with the toolkit's fixed font, as a PNG file.
//   suggestion_popup_png [--selected=N] [--field=X,Y,W,H] OUTPUT.png VALUE[|LABEL]...
// Each line is a value, with its label after the first '|'. The field (default 10,20,200,24)
// is where the popup opens under, in a window of 800 x 600 at the screen's origin; the
// selected line (none by default) is drawn highlighted. Exit status 0 when written, 1 when
// nothing could be painted or written, 2 for bad arguments.
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "platform/tasks/message_loop.h"
#include "platform/tasks/utf_conversion.h"
#include "tests/support/suggestion_test_window.h"

namespace {

constexpr int kBadArguments = 2;

bool ParseField(std::string_view text, ui::RectF* field) {
  float x = 0, y = 0, width = 0, height = 0;
  char end = 0;
  if (std::sscanf(std::string(text).c_str(), "%f,%f,%f,%f%c", &x, &y, &width, &height, &end) != 4) {
    return false;
  }
  *field = ui::RectF{x, y, width, height};
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  int selected = -1;
  ui::RectF field{10, 20, 200, 24};
  std::string output;
  std::vector<std::u16string> values;
  std::vector<std::u16string> labels;
  for (int i = 1; i < argc; ++i) {
    const std::string_view argument = argv[i];
    if (argument.starts_with("--selected=")) {
      if (std::sscanf(argv[i] + 11, "%d", &selected) != 1) return kBadArguments;
    } else if (argument.starts_with("--field=")) {
      if (!ParseField(argument.substr(8), &field)) return kBadArguments;
    } else if (output.empty()) {
      output = argument;
    } else {
      const size_t bar = argument.find('|');
      std::u16string value;
      std::u16string label;
      if (!tasks::Utf8ToUtf16(argument.substr(0, bar), &value) ||
          (bar != std::string_view::npos &&
           !tasks::Utf8ToUtf16(argument.substr(bar + 1), &label))) {
        std::fprintf(stderr, "suggestion_popup_png: not UTF-8: %s\n", argv[i]);
        return kBadArguments;
      }
      values.push_back(std::move(value));
      labels.push_back(std::move(label));
    }
  }
  if (output.empty() || values.empty()) {
    std::fprintf(stderr,
                 "usage: suggestion_popup_png [--selected=N] [--field=X,Y,W,H] OUTPUT.png "
                 "VALUE[|LABEL]...\n");
    return kBadArguments;
  }

  tasks::MessageLoop loop;
  const ui::Bitmap picture = host::testing::PaintSuggestionPopup(values, labels, field, selected);
  if (picture.IsEmpty() || !picture.WritePng(output)) {
    std::fprintf(stderr, "suggestion_popup_png: cannot paint or write %s\n", output.c_str());
    return 1;
  }
  std::printf("%s: %d x %d\n", output.c_str(), picture.width(), picture.height());
  return 0;
}
