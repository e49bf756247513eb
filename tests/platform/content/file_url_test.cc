/*
 * Checks the conversion between file URLs and local paths, first from URL to path with a table of
 * accepted and refused inputs, then in both directions.
 */
#include "platform/content/loading/file_url.h"

#include <gtest/gtest.h>

#include <string_view>

namespace content {
namespace {

TEST(FileUrlTest, TurnsLocalFileUrlsIntoPaths) {
  struct Case {
    std::string_view url;
    const char* path;  // Null: refused.
  };
  // Escapes are decoded once, so "%2525" becomes "%25". The entry with a raw null gives its
  // length, 11, because a plain literal would end at the null.
  const Case cases[] = {
      {"file:///a/b.txt", "/a/b.txt"},
      {"FILE://localhost/a/b", "/a/b"},
      {"file:///a%20b/c%2525", "/a b/c%25"},
      {"file:///dir/app.pack/index.html?x=1#top", "/dir/app.pack/index.html"},
      {"file:///", "/"},
      {"file://host/a", nullptr},
      {"file://user@/a", nullptr},
      {"http:///a", nullptr},
      {"/a/b", nullptr},
      {"file:///a%2Fb", nullptr},
      {"file:///a%00b", nullptr},
      {std::string_view("file:///a\0b", 11), nullptr},
      {"file:///a b", nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.url);
    tasks::FilePath path;
    ASSERT_EQ(FileUrlToPath(c.url, &path), c.path != nullptr);
    if (c.path != nullptr) {
      EXPECT_EQ(path.value(), c.path);
    }
  }
}

TEST(FileUrlTest, PathsRoundTrip) {
  // These names hold characters with a meaning in URLs; left unescaped, "#" or "?" would cut the
  // path short on the way back.
  for (const char* text : {"/a/b", "/with space/100%/#hash?.txt", "/tmp/app.pack/x.js"}) {
    SCOPED_TRACE(text);
    tasks::FilePath path;
    ASSERT_TRUE(FileUrlToPath(FilePathToFileUrl(tasks::FilePath(text)), &path));
    EXPECT_EQ(path.value(), text);
  }
}

}  // namespace
}  // namespace content
