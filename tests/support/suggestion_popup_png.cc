// suggestion_popup_png: writes the picture of a form-suggestion popup, painted by the popup's
// own controller and view with the toolkit's fixed font, as a PNG file.
//   suggestion_popup_png [--selected=N] [--field=X,Y,W,H] [--] OUTPUT.png VALUE[|LABEL]...
// Each line is a value, with its label after the first '|'. The field (default 10,20,200,24)
// is where the popup opens under, in a window of 800 x 600 at the screen's origin; the
// selected line (none by default, else from 0) is drawn highlighted. Options come anywhere
// before "--"; after it every argument is the file name or a line. Exit status 0 when written,
// 1 when nothing could be painted or written, 2 for bad arguments, with a line that names
// the argument and the usage line.
#include <charconv>
#include <cmath>
#include <cstdio>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/tasks/loop/message_loop.h"
#include "platform/tasks/strings/utf_conversion.h"
#include "tests/support/suggestion_test_window.h"

namespace {

constexpr int kBadArguments = 2;
constexpr char kUsage[] =
    "usage: suggestion_popup_png [--selected=N] [--field=X,Y,W,H] [--] OUTPUT.png "
    "VALUE[|LABEL]...\n";

int BadArguments(const std::string& problem) {
  std::fprintf(stderr, "suggestion_popup_png: %s\n%s", problem.c_str(), kUsage);
  return kBadArguments;
}

// The whole text as one number of type T, else nullopt.
template <typename T>
std::optional<T> ParseNumber(std::string_view text) {
  T value{};
  const char* const end = text.data() + text.size();
  const auto parsed = std::from_chars(text.data(), end, value);
  if (text.empty() || parsed.ec != std::errc() || parsed.ptr != end) return std::nullopt;
  return value;
}

std::optional<ui::RectF> ParseField(std::string_view text) {
  constexpr size_t kCount = 4;
  float numbers[kCount];
  for (size_t i = 0; i < kCount; ++i) {
    // The last number ends the text; each other one ends at a comma.
    const size_t comma = text.find(',');
    if ((i + 1 == kCount) != (comma == std::string_view::npos)) return std::nullopt;
    const std::optional<float> parsed = ParseNumber<float>(text.substr(0, comma));
    if (!parsed || !std::isfinite(*parsed)) return std::nullopt;
    numbers[i] = *parsed;
    if (comma != std::string_view::npos) text.remove_prefix(comma + 1);
  }
  return ui::RectF{numbers[0], numbers[1], numbers[2], numbers[3]};
}

}  // namespace

int main(int argc, char** argv) {
  std::optional<int> selected;
  std::string selected_option;
  ui::RectF field{10, 20, 200, 24};
  std::string output;
  std::vector<std::u16string> values;
  std::vector<std::u16string> labels;
  bool options_ended = false;
  for (int i = 1; i < argc; ++i) {
    const std::string_view argument = argv[i];
    if (!options_ended && argument.starts_with("--")) {
      if (argument == "--") {
        options_ended = true;
      } else if (argument.starts_with("--selected=")) {
        selected = ParseNumber<int>(argument.substr(11));
        if (!selected || *selected < 0) {
          return BadArguments(std::string(argument) + ": not a line number (0, 1, ...)");
        }
        selected_option = argument;
      } else if (argument.starts_with("--field=")) {
        const std::optional<ui::RectF> parsed = ParseField(argument.substr(8));
        if (!parsed) return BadArguments(std::string(argument) + ": not four numbers X,Y,W,H");
        field = *parsed;
      } else {
        return BadArguments("unknown option " + std::string(argument));
      }
    } else if (output.empty()) {
      output = argument;
    } else {
      const size_t bar = argument.find('|');
      std::u16string value;
      std::u16string label;
      if (!tasks::Utf8ToUtf16(argument.substr(0, bar), &value) ||
          (bar != std::string_view::npos &&
           !tasks::Utf8ToUtf16(argument.substr(bar + 1), &label))) {
        return BadArguments(std::string("not UTF-8: ") + argv[i]);
      }
      values.push_back(std::move(value));
      labels.push_back(std::move(label));
    }
  }
  if (output.empty()) return BadArguments("no output file");
  if (values.empty()) return BadArguments("no lines");
  if (selected && static_cast<size_t>(*selected) >= values.size()) {
    return BadArguments(selected_option + ": the lines are numbered 0 to " +
                        std::to_string(values.size() - 1));
  }

  tasks::MessageLoop loop;
  const ui::Bitmap picture =
      host::testing::PaintSuggestionPopup(values, labels, field, selected.value_or(-1));
  if (picture.IsEmpty() || !picture.WritePng(output)) {
    std::fprintf(stderr, "suggestion_popup_png: cannot paint or write %s\n", output.c_str());
    return 1;
  }
  std::printf("%s: %d x %d\n", output.c_str(), picture.width(), picture.height());
  return 0;
}
