// The painted form-suggestion popup against the reference picture committed with the tests,
// within a small difference a channel; the picture tool writes the same picture. Run with
// APPHOST_UPDATE_GOLDEN=1 to write the reference anew (and look at it before committing).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/tasks/files/temp_directory.h"
#include "platform/tasks/loop/message_loop.h"
#include "platform/ui/graphics/bitmap.h"
#include "tests/support/process_runner.h"
#include "tests/support/suggestion_test_window.h"

namespace host {
namespace {

const std::string kReference = std::string(APPHOST_NATIVE_TEST_DATA) + "/suggestion_popup.png";

// Three lines, two of them labelled, the second selected, under a field 200 wide.
ui::Bitmap PaintReferencePopup() {
  return testing::PaintSuggestionPopup({u"Jane Doe", u"John Smith", u"Ann Lee"},
                                       {u"jane@example.com", u"", u"+1 555 0100"},
                                       ui::RectF{10, 20, 200, 24}, 1);
}

// The largest difference of one channel between the two pictures, or -1 when their sizes
// differ.
int WorstDifference(const ui::Bitmap& a, const ui::Bitmap& b) {
  if (a.width() != b.width() || a.height() != b.height()) return -1;
  int worst = 0;
  for (int y = 0; y < a.height(); ++y) {
    for (int x = 0; x < a.width(); ++x) {
      const ui::Color p = a.GetPixel(x, y), q = b.GetPixel(x, y);
      for (int shift : {24, 16, 8, 0}) {
        worst = std::max(worst, std::abs(static_cast<int>((p >> shift) & 0xFF) -
                                         static_cast<int>((q >> shift) & 0xFF)));
      }
    }
  }
  return worst;
}

constexpr int kTolerance = 8;

TEST(SuggestionPopupPictureTest, MatchesTheReferencePicture) {
  tasks::MessageLoop loop;
  const ui::Bitmap painted = PaintReferencePopup();
  ASSERT_FALSE(painted.IsEmpty());
  if (std::getenv("APPHOST_UPDATE_GOLDEN") != nullptr) {
    ASSERT_TRUE(painted.WritePng(kReference));
  }
  const ui::Bitmap expected = ui::Bitmap::ReadPng(kReference);
  ASSERT_FALSE(expected.IsEmpty()) << kReference;
  EXPECT_GE(painted.width(), 200);  // the field's width, or the widest line
  EXPECT_EQ(painted.height(), 2 + 3 * 24);
  const int worst = WorstDifference(painted, expected);
  EXPECT_GE(worst, 0) << "sizes differ";
  EXPECT_LE(worst, kTolerance);
}

TEST(SuggestionPopupPictureTest, TheToolWritesTheSamePicture) {
  tasks::TempPath<tasks::TempPathKind::kDirectory> directory;
  ASSERT_TRUE(directory.Create());
  const std::string output = directory.path().value() + "/popup.png";
  const testing::ProcessResult result = testing::RunProcess(
      {SUGGESTION_POPUP_PNG_PATH, "--selected=1", "--field=10,20,200,24", output,
       "Jane Doe|jane@example.com", "John Smith", "Ann Lee|+1 555 0100"});
  ASSERT_EQ(result.exit_code, 0) << result.err;
  const int worst = WorstDifference(ui::Bitmap::ReadPng(output), ui::Bitmap::ReadPng(kReference));
  EXPECT_GE(worst, 0) << "sizes differ";
  EXPECT_LE(worst, kTolerance);
}

// Every bad argument is named, with the usage line, and nothing is written.
TEST(SuggestionPopupPictureTest, TheToolRefusesBadArgumentsByName) {
  tasks::TempPath<tasks::TempPathKind::kDirectory> directory;
  ASSERT_TRUE(directory.Create());
  const std::string output = directory.path().value() + "/popup.png";
  const struct {
    std::vector<std::string> arguments;
    const char* named;
  } cases[] = {
      {{output}, "no lines"},
      {{}, "no output file"},
      {{"--verbose", output, "a"}, "unknown option --verbose"},
      {{output, "a", "--selected"}, "unknown option --selected"},
      {{"--selected=abc", output, "a"}, "--selected=abc"},
      {{"--selected=1x", output, "a"}, "--selected=1x"},
      {{"--selected=-1", output, "a"}, "--selected=-1"},
      {{"--selected=5", output, "a", "b"}, "--selected=5: the lines are numbered 0 to 1"},
      {{"--selected=2", output, "a", "b"}, "--selected=2"},
      {{"--field=1,2,3", output, "a"}, "--field=1,2,3"},
      {{"--field=1,2", output, "a"}, "--field=1,2"},
      {{"--field=1,2,3,4,5", output, "a"}, "--field=1,2,3,4,5"},
      {{"--field=1,2,3,4x", output, "a"}, "--field=1,2,3,4x"},
      {{"--field=1,2,nan,4", output, "a"}, "--field=1,2,nan,4"},
  };
  for (const auto& c : cases) {
    std::vector<std::string> argv{SUGGESTION_POPUP_PNG_PATH};
    argv.insert(argv.end(), c.arguments.begin(), c.arguments.end());
    const testing::ProcessResult result = testing::RunProcess(argv);
    EXPECT_EQ(result.exit_code, 2) << c.named;
    EXPECT_NE(result.err.find(std::string("suggestion_popup_png: ") + c.named), std::string::npos)
        << result.err;
    EXPECT_NE(result.err.find("\nusage: suggestion_popup_png "), std::string::npos) << result.err;
    EXPECT_FALSE(std::filesystem::exists(output)) << c.named;
  }
  // Taken for the file name, the switch would have been written in the current folder.
  EXPECT_FALSE(std::filesystem::exists("--verbose"));
  // After "--" a text that looks like an option is a line.
  const testing::ProcessResult lines = testing::RunProcess(
      {SUGGESTION_POPUP_PNG_PATH, "--selected=1", "--", output, "a", "--not-an-option"});
  EXPECT_EQ(lines.exit_code, 0) << lines.err;
  EXPECT_TRUE(std::filesystem::exists(output));
}

}  // namespace
}  // namespace host
