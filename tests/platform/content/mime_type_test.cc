/*
 * Checks both ways of finding a type: a path's extension, which may give none, and the first bytes
 * with a hint, where even empty input gives one.
 */
#include "platform/content/loading/mime_type.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

namespace content {
namespace {

TEST(MimeTypeTest, LooksUpExtensionsWithoutCase) {
  EXPECT_EQ(MimeTypeFromPath(tasks::FilePath("/a/app.pack/index.HTML")), "text/html");
  EXPECT_EQ(MimeTypeFromPath(tasks::FilePath("/a/b.js")), "text/javascript");
  EXPECT_EQ(MimeTypeFromPath(tasks::FilePath("/a/b.unknown")), std::nullopt);
  // The dot belongs to the directory, so the file itself has no extension.
  EXPECT_EQ(MimeTypeFromPath(tasks::FilePath("/a.js/noextension")), std::nullopt);
  EXPECT_EQ(MimeTypeFromPath(tasks::FilePath("/a/trailing.")), std::nullopt);
}

TEST(MimeTypeTest, SniffsFromTheFirstBytes) {
  struct Case {
    std::string_view bytes;
    std::string_view hint;
    const char* type;
  };
  // Cases that hold zero bytes give their length, since a view made from the bare literal would
  // end at the first one. A tag name must match whole: "<a " counts as HTML, "<abbr>" does not.
  // The image/png hint outweighs HTML bytes, while text/plain gives way to them.
  const Case cases[] = {
      {"  <!DOCTYPE html><p>", "", "text/html"},
      {"<HTML>", "", "text/html"},
      {"<a href=x>", "", "text/html"},
      {"<abbr>", "", "text/plain"},
      {"\x89PNG\r\n\x1a\n....", "", "image/png"},
      {"%PDF-1.7", "", "application/pdf"},
      {std::string_view("RIFF\x10\0\0\0WEBPVP8 ", 16), "", "image/webp"},
      {std::string_view("\0asm\1\0\0\0", 8), "", "application/wasm"},
      {"plain words\n", "", "text/plain"},
      {"", "", "text/plain"},
      {std::string_view("bin\0ary", 7), "", "application/octet-stream"},
      {"<html>", "image/png", "image/png"},
      {"<html>", "text/plain", "text/html"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "bytes " << testing::PrintToString(std::string(c.bytes)));
    EXPECT_EQ(SniffMimeType(c.bytes, c.hint), c.type);
  }
}

}  // namespace
}  // namespace content
