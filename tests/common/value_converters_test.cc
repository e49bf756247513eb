#include <gdk-pixbuf/gdk-pixbuf.h>
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "common/keyboard/accelerator_conversion.h"
#include "common/objects/image_object.h"
#include "common/records/geometry_conversion.h"
#include "common/records/image_conversion.h"
#include "common/records/name_conversion.h"
#include "platform/tasks/files/file_system.h"
#include "platform/tasks/files/temp_directory.h"
#include "tests/support/archive_writer.h"
#include "tests/support/script_test_engine.h"

namespace host {
namespace {

using v8::Local;
using v8::Value;

// A width x height image of one colour, encoded by gdk-pixbuf in `format` ("png", "ico").
std::string EncodedImage(const char* format, int width, int height) {
  // TRUE asks for an alpha channel and 8 is the bits per sample. The fill colour is read as red,
  // green, blue, alpha, so 0x336699ff gives each pixel the bytes 33 66 99 ff, which the image test
  // looks for in the first pixel.
  GdkPixbuf* pixbuf = gdk_pixbuf_new(GDK_COLORSPACE_RGB, TRUE, 8, width, height);
  gdk_pixbuf_fill(pixbuf, 0x336699ff);
  gchar* buffer = nullptr;
  gsize size = 0;
  const bool saved = gdk_pixbuf_save_to_buffer(pixbuf, &buffer, &size, format, nullptr, nullptr);
  g_object_unref(pixbuf);
  // The size is passed explicitly because encoded images contain zero bytes. The string owns a
  // copy, so the buffer can be freed next; after a failed save it may still be null, which g_free
  // accepts.
  std::string bytes = saved ? std::string(buffer, size) : std::string();
  g_free(buffer);
  return bytes;
}

// Adds to the script fixture a temporary directory per test and short helpers that turn source
// text or file contents into converter input.
class ValueConvertersTest : public testing::ScriptTest {
 protected:
  void SetUp() override { ASSERT_TRUE(directory_.Create()); }

  // ToLocalChecked ends the process on an empty result, so a source given here must evaluate
  // without throwing. Object literals need their parentheses, as a leading brace would be parsed
  // as a block.
  Local<v8::Value> Value(const char* source) { return Run(source).ToLocalChecked(); }
  // Returns the full path, ready to be passed to Text(). The check is EXPECT_TRUE because the
  // ASSERT macros can only be used in functions that return void.
  std::string Write(const char* name, const std::string& bytes) {
    const tasks::FilePath path = directory_.path().Append(name);
    EXPECT_TRUE(tasks::WriteFile(path, bytes));
    return path.value();
  }
  Local<v8::String> Text(const std::string& text) {
    return script::StringToScript(isolate(), text);
  }

  tasks::TempDirectory directory_;
};

TEST_F(ValueConvertersTest, GeometryObjectsCarryAHiddenMarkerThenTheirCoordinates) {
  SetGlobal("point", PointToScript(isolate(), {3, -4}));
  // Both fractions are exact in binary, so widening them from float to double keeps the short
  // decimal text expected below.
  SetGlobal("pointF", PointFToScript(isolate(), {0.5f, -1.25f}));
  SetGlobal("size", SizeToScript(isolate(), {640, 480}));
  SetGlobal("rect", RectToScript(isolate(), {1, 2, 30, 40}));
  EXPECT_EQ(Eval("JSON.stringify([point, pointF, size, rect])"),
            R"([{"x":3,"y":-4},{"x":0.5,"y":-1.25},{"width":640,"height":480},)"
            R"({"x":1,"y":2,"width":30,"height":40}])");
  // Reflect.ownKeys also lists symbols and non-enumerable properties, which JSON.stringify leaves
  // out, so a marker stored as either would be noticed here.
  EXPECT_EQ(Eval("Reflect.ownKeys(rect).join()"), "x,y,width,height");
  ui::Rect rect;
  ASSERT_TRUE(ConvertScriptObjectToRect(isolate(), Value("rect"), &rect));
  EXPECT_EQ(rect, (ui::Rect{1, 2, 30, 40}));
}

TEST_F(ValueConvertersTest, RectAndSizeReadersClampLengths) {
  constexpr int32_t kMax = std::numeric_limits<int32_t>::max();
  // A length is cut so that origin plus length still fits in 32 bits: x = 2147483638 leaves
  // 2147483647 - 2147483638 = 9 of the requested 100, and y at the maximum leaves 0. Below zero
  // there is room for the full length. Negative lengths become 0, while a missing, fractional or
  // string member fails the whole rectangle.
  struct Case {
    const char* source;
    bool ok;
    ui::Rect rect;
  } const cases[] = {
      {"({x: 2147483638, y: 0, width: 100, height: 5})", true, {kMax - 9, 0, 9, 5}},
      {"({x: 1, y: 2147483647, width: 1, height: 1})", true, {1, kMax, 1, 0}},
      {"({x: 5, y: 5, width: -3, height: 7})", true, {5, 5, 0, 7}},
      {"({x: -100, y: -2147483648, width: 2147483647, height: 2147483647})",
       true,
       {-100, std::numeric_limits<int32_t>::min(), kMax, kMax}},
      {"({x: 1, y: 2, width: 3})", false, {}},
      {"({x: 1, y: 2, width: 3, height: 4.5})", false, {}},
      {"({x: 1, y: 2, width: 3, height: '4'})", false, {}},
      {"[1, 2, 3, 4]", false, {}},
      {"'rect'", false, {}},
  };
  for (const Case& c : cases) {
    // A failed row must leave all four nines in place, which rules out a reader that stores
    // members one by one before finding the bad one.
    ui::Rect rect{9, 9, 9, 9};
    EXPECT_EQ(ConvertScriptObjectToRect(isolate(), Value(c.source), &rect), c.ok) << c.source;
    EXPECT_EQ(rect, c.ok ? c.rect : (ui::Rect{9, 9, 9, 9})) << c.source;
  }
  ui::Size size;
  ASSERT_TRUE(ConvertScriptObjectToSize(isolate(), Value("({width: -5, height: 3})"), &size));
  EXPECT_EQ(size, (ui::Size{0, 3}));
  EXPECT_FALSE(ConvertScriptObjectToSize(isolate(), Value("({width: 5})"), &size));
}

TEST_F(ValueConvertersTest, PointReaderRoundsAndSaturates) {
  constexpr int32_t kMax = std::numeric_limits<int32_t>::max();
  constexpr int32_t kMin = std::numeric_limits<int32_t>::min();
  // Unlike the rectangle reader, this one accepts fractions. Halves round away from zero, so 1.5
  // becomes 2 and -1.5 becomes -2. NaN becomes 0, and values out of range stop at the nearest
  // limit: 4294967296 is 2 to the power 32, which would wrap to 0 but has to give the maximum.
  struct Case {
    const char* source;
    bool ok;
    ui::Point point;
  } const cases[] = {
      {"({x: 1.5, y: -1.5})", true, {2, -2}},
      {"({x: 0.49, y: 7})", true, {0, 7}},
      {"({x: NaN, y: Infinity})", true, {0, kMax}},
      {"({x: -Infinity, y: 1e300})", true, {kMin, kMax}},
      {"({x: 4294967296, y: -4294967296})", true, {kMax, kMin}},
      {"({x: 1})", false, {}},
      {"({x: 1, y: '2'})", false, {}},
      {"null", false, {}},
  };
  for (const Case& c : cases) {
    ui::Point point{9, 9};
    EXPECT_EQ(ConvertScriptObjectToPoint(isolate(), Value(c.source), &point), c.ok) << c.source;
    EXPECT_EQ(point, c.ok ? c.point : (ui::Point{9, 9})) << c.source;
  }
  ui::PointF point;
  ASSERT_TRUE(ConvertScriptObjectToPointF(isolate(), Value("({x: 0.25, y: -2})"), &point));
  EXPECT_EQ(point, (ui::PointF{0.25f, -2.0f}));
}

TEST_F(ValueConvertersTest, ImagesComeFromPathsArchivesAndImageObjects) {
  const std::string png = Write("blue.png", EncodedImage("png", 4, 3));
  const std::string icon = Write("blue.ICO", EncodedImage("ico", 16, 16));
  const std::string damaged = Write("damaged.png", EncodedImage("png", 4, 3).substr(0, 40));
  const std::string text = Write("text.png", "not an image");
  ArchiveWriter writer;
  writer.AddFile("images/blue.png", EncodedImage("png", 2, 5));
  const tasks::FilePath archive = directory_.path().Append("app.pack");
  ASSERT_TRUE(writer.WriteTo(archive));

  struct Case {
    std::string path;
    int width;
    int height;
  } const loads[] = {
      {png, 4, 3},
      {icon, 16, 16},
      {archive.Append("images/blue.png").value(), 2, 5},
  };
  for (const Case& c : loads) {
    ui::Image image;
    ASSERT_TRUE(ConvertScriptValueToImage(isolate(), Text(c.path), &image)) << c.path;
    EXPECT_EQ(image.Width(), c.width) << c.path;
    EXPECT_EQ(image.Height(), c.height) << c.path;
    const ui::ImageRep& rep = image.AsImageRep();
    ASSERT_EQ(rep.rgba.size(), size_t(c.width) * c.height * 4);
    EXPECT_EQ(rep.rgba[0], 0x33);
    EXPECT_EQ(rep.rgba[2], 0x99);
    EXPECT_EQ(rep.rgba[3], 0xff);
  }
  for (const std::string& path : {damaged, text, directory_.path().Append("missing.png").value(),
                                  archive.Append("images/missing.png").value(), std::string()}) {
    ui::Image image;
    EXPECT_FALSE(ConvertScriptValueToImage(isolate(), Text(path), &image)) << path;
    EXPECT_TRUE(image.IsEmpty());
  }

  // null changes nothing; an image object hands over its image; other objects fail.
  ui::Image image;
  ASSERT_TRUE(ConvertScriptValueToImage(isolate(), Text(png), &image));
  EXPECT_TRUE(ConvertScriptValueToImage(isolate(), v8::Null(isolate()), &image));
  EXPECT_EQ(image.Width(), 4);
  const Local<v8::Value> handle = CreateImageObjectHandle(isolate(), image);
  ASSERT_FALSE(handle.IsEmpty());
  ui::ImageRep rep;
  ASSERT_TRUE(ConvertScriptValueToImageRep(isolate(), handle, &rep));
  EXPECT_EQ(rep.width, 4);
  EXPECT_EQ(rep.height, 3);
  for (const char* source : {"({})", "42", "[png]", "undefined"}) {
    SetGlobal("png", Text(png));
    ui::Image untouched;
    EXPECT_FALSE(ConvertScriptValueToImage(isolate(), Value(source), &untouched)) << source;
  }
}

TEST_F(ValueConvertersTest, AcceleratorsNeedParsableStrings) {
  ui::Accelerator accelerator;
  ASSERT_TRUE(ConvertScriptValueToAccelerator(isolate(), Value("'Ctrl+Q'"), &accelerator));
  EXPECT_EQ(accelerator, ui::Accelerator(0x51, ui::kControlDown));
  // The object would turn into a valid accelerator through toString, so its failure shows that
  // only real strings are taken. 'Ctrl+' has a modifier but no key.
  for (const char* source : {"42", "({toString() { return 'Ctrl+Q' }})", "'Ctrl+'", "null"}) {
    ui::Accelerator untouched(0x41, 0);
    EXPECT_FALSE(ConvertScriptValueToAccelerator(isolate(), Value(source), &untouched)) << source;
    EXPECT_EQ(untouched, ui::Accelerator(0x41, 0));
  }
  // One entry is present beforehand. A bad element or a non-array must leave the count at 1, and a
  // later success replaces the entry instead of appending, giving 2 and not 3.
  std::vector<ui::Accelerator> list = {ui::Accelerator(0x41, 0)};
  EXPECT_FALSE(ConvertScriptArrayToAcceleratorList(isolate(), Value("['Ctrl+A', 'Ctrl+']"), &list));
  EXPECT_FALSE(ConvertScriptArrayToAcceleratorList(isolate(), Value("'Ctrl+A'"), &list));
  EXPECT_EQ(list.size(), 1u);
  ASSERT_TRUE(ConvertScriptArrayToAcceleratorList(isolate(), Value("['F1', 'Alt+F2']"), &list));
  ASSERT_EQ(list.size(), 2u);
  EXPECT_EQ(list[1], ui::Accelerator(0x71, ui::kAltDown));
  ASSERT_TRUE(ConvertScriptArrayToAcceleratorList(isolate(), Value("[]"), &list));
  EXPECT_TRUE(list.empty());
}

TEST_F(ValueConvertersTest, EnumerationNamesFallBackToTheirDefault) {
  using Converter = Local<v8::String> (*)(v8::Isolate*, int32_t);
  struct Case {
    Converter converter;
    int32_t value;
    const char* name;
  } const cases[] = {
      {&ContextMenuMediaKindToName, 1, "image"},
      {&ContextMenuMediaKindToName, 6, "plugin"},
      {&ContextMenuMediaKindToName, 0, "none"},
      {&ContextMenuMediaKindToName, 7, "none"},
      {&ContextMenuSourceKindToName, 5, "touch"},
      {&ContextMenuSourceKindToName, 3, "none"},
      {&ContextMenuInputKindToName, 10, "adjustSelectionReset"},
      {&ContextMenuInputKindToName, -1, "none"},
      {&UrlPolicyToName, 0, "unsafe-url"},
      {&UrlPolicyToName, 8, "strict-origin"},
      {&UrlPolicyToName, 9, "default"},
      {&WideEnumToName, 38, "fullscreen"},
      {&WideEnumToName, 0, "unknown"},
      {&WideEnumToName, std::numeric_limits<int32_t>::min(), "unknown"},
      {&ScreenRecordKindAToName, 2, "unavailable"},
      {&ScreenRecordKindBToName, 3, "unknown"},
      {&WindowEnumToName, 7, "dialog"},
      {&WindowEnumToName, 8, "unknown"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(testing::ToText(isolate(), c.converter(isolate(), c.value)), c.name) << c.value;
  }
}

TEST_F(ValueConvertersTest, NameReaders) {
  // URL policy names match in any letter case, but 'enabledalways' fails in the three-way reader.
  // Failure also differs: ParseThreeWayName stores 0, while the other readers leave the -7 set
  // below. The inverted flag maps true to 0 and false to 1, and refuses the number 1.
  struct Case {
    bool (*reader)(v8::Isolate*, Local<v8::Value>, int32_t*);
    const char* source;
    bool ok;
    int32_t value;
  } const cases[] = {
      {&ParseUrlPolicyName, "'default'", true, 1},
      {&ParseUrlPolicyName, "'UNSAFE-URL'", true, 0},
      {&ParseUrlPolicyName, "'Strict-Origin-When-Cross-Origin'", true, 6},
      {&ParseUrlPolicyName, "'strict-origin'", true, 8},
      {&ParseUrlPolicyName, "'origin-when-cross-origin'", false, -7},
      {&ParseUrlPolicyName, "3", false, -7},
      {&ParseThreeWayName, "'enabledOnlyByUser'", true, 2},
      {&ParseThreeWayName, "'enabledalways'", false, 0},
      {&ParseThreeWayName, "'inheritDefault'", true, 0},
      {&ConvertScriptBoolToInvertedFlag, "true", true, 0},
      {&ConvertScriptBoolToInvertedFlag, "false", true, 1},
      {&ConvertScriptBoolToInvertedFlag, "1", false, -7},
  };
  for (const Case& c : cases) {
    int32_t value = -7;
    EXPECT_EQ(c.reader(isolate(), Value(c.source), &value), c.ok) << c.source;
    EXPECT_EQ(value, c.value) << c.source;
  }
}

}  // namespace
}  // namespace host
