/*
 * Checks path operations that look only at the text of a path, so none of the paths used here has
 * to exist. Most tests walk a table of inputs and expected results, with SCOPED_TRACE naming the
 * failing row. Together they fix how separators, dots and empty paths are treated when a path is
 * split, joined, compared or normalized.
 */
#include "platform/tasks/files/file_path.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>

namespace tasks {
namespace {

struct PathCase {
  const char* path;
  const char* dir_name;
  const char* base_name;
  const char* extension;
};

TEST(FilePathTest, SplitsIntoDirectoryBaseAndExtension) {
  // Repeated and trailing slashes do not produce empty parts: "a/b/" still has the base "b". The
  // extension starts at the last dot of the base name and includes it, so "dir.d/name" has none
  // and ".hidden" is all extension, while ".." counts as a name without one.
  const PathCase cases[] = {
      {"", ".", "", ""},
      {"a", ".", "a", ""},
      {"/", "/", "/", ""},
      {"/a", "/", "a", ""},
      {"a/b", "a", "b", ""},
      {"a/b/", "a", "b", ""},
      {"a//b", "a", "b", ""},
      {"//a", "/", "a", ""},
      {"/x/app.pack/f.js", "/x/app.pack", "f.js", ".js"},
      {"dir.d/name", "dir.d", "name", ""},
      {"a.tar.gz", ".", "a.tar.gz", ".gz"},
      {".hidden", ".", ".hidden", ".hidden"},
      {"a/..", "a", "..", ""},
  };
  for (const PathCase& c : cases) {
    SCOPED_TRACE(c.path);
    const FilePath path(c.path);
    EXPECT_EQ(path.DirName().value(), c.dir_name);
    EXPECT_EQ(path.BaseName().value(), c.base_name);
    EXPECT_EQ(path.Extension(), c.extension);
  }
}

TEST(FilePathTest, DirNameReachesAFixedPoint) {
  for (const char* start : {"a/b/c", "/a/b/c"}) {
    FilePath path(start);
    int steps = 0;
    // "a/b/c" goes to "a/b", "a" and then ".", and "/a/b/c" ends at "/", three steps each. The
    // limit of 10 keeps the loop finite if DirName never settles.
    while (path.DirName() != path && steps < 10) {
      path = path.DirName();
      ++steps;
    }
    EXPECT_EQ(steps, 3) << start;
  }
}

TEST(FilePathTest, AddsExtensionsAndAppends) {
  EXPECT_EQ(FilePath("a/b").AddExtension(".unpack").value(), "a/b.unpack");
  // The trailing slash goes, and the dot missing from "x" is supplied. A dot that is already there
  // is not doubled in the next case.
  EXPECT_EQ(FilePath("a/b/").AddExtension("x").value(), "a/b.x");
  EXPECT_EQ(FilePath("a/b.").AddExtension(".x").value(), "a/b.x");
  EXPECT_EQ(FilePath("a").AddExtension("").value(), "a");
  // The root and ".." have no file name to extend, so the result is an empty path.
  EXPECT_TRUE(FilePath("/").AddExtension(".x").empty());
  EXPECT_TRUE(FilePath("a/..").AddExtension(".x").empty());

  EXPECT_EQ(FilePath("a").Append("b").value(), "a/b");
  EXPECT_EQ(FilePath("a/").Append("b").value(), "a/b");
  EXPECT_EQ(FilePath("/").Append("b").value(), "/b");
  // A base of "." or "" adds nothing, so the result has no leading "./" or "/".
  EXPECT_EQ(FilePath(".").Append("b").value(), "b");
  EXPECT_EQ(FilePath("").Append("b").value(), "b");
  EXPECT_EQ(FilePath("a").Append("").value(), "a");
  EXPECT_EQ(FilePath("a").Append(FilePath("b/c")).value(), "a/b/c");
}

TEST(FilePathTest, ComputesRelativePaths) {
  struct Case {
    const char* parent;
    const char* child;
    bool is_parent;
    const char* relative;
  };
  // Parents are matched by whole components: "/a" is a text prefix of "/ab/c" but not its parent.
  // A path is not its own parent, and a relative path is never the parent of an absolute one.
  const Case cases[] = {
      {"/a", "/a/b/c", true, "b/c"}, {"/a/", "/a//b", true, "b"}, {"a", "a/b", true, "b"},
      {"/a", "/a", false, ""},       {"/a", "/ab/c", false, ""},  {"/a/b", "/a", false, ""},
      {"a", "/a/b", false, ""},      {"/", "/x", true, "x"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.parent) + " " + c.child);
    EXPECT_EQ(FilePath(c.parent).IsParent(FilePath(c.child)), c.is_parent);
    FilePath relative;
    EXPECT_EQ(FilePath(c.parent).AppendRelativePath(FilePath(c.child), &relative), c.is_parent);
    EXPECT_EQ(relative.value(), c.relative);
  }
  // The remainder is appended to what the output already holds, which is why the loop above starts
  // each case with an empty path.
  FilePath base("base");
  ASSERT_TRUE(FilePath("/p").AppendRelativePath(FilePath("/p/q"), &base));
  EXPECT_EQ(base.value(), "base/q");
}

TEST(FilePathTest, FindsParentReferences) {
  EXPECT_TRUE(FilePath("a/../b").ReferencesParent());
  EXPECT_TRUE(FilePath("..").ReferencesParent());
  // Only a component that is exactly ".." counts, not a name that begins with two dots.
  EXPECT_FALSE(FilePath("a/..b/c").ReferencesParent());
  EXPECT_FALSE(FilePath("a/./b").ReferencesParent());
}

TEST(FilePathTest, FoldsDotsByText) {
  // Each ".." cancels the name before it; those left over are kept in a relative path and dropped
  // at the root. In "a/b/../../../c/" two of them cancel b and a, and the third stays, giving
  // "../c/". A trailing slash survives after a name but not after "..", and a path that cancels
  // out completely becomes ".".
  const std::pair<const char*, const char*> cases[] = {
      {"", ""},
      {"/", "/"},
      {"///a//b", "/a/b"},
      {"a", "a"},
      {"a/", "a/"},
      {"a/.", "a/"},
      {"./", "."},
      {"..", ".."},
      {"../", ".."},
      {"../..", "../.."},
      {"a/..", "."},
      {"a/../", "."},
      {"../a/..", ".."},
      {"/..", "/"},
      {"//a/..", "/"},
      {"/a/b/../../..", "/"},
      {"a/b/../../../c/", "../c/"},
      {"a/./b/../c", "a/c"},
      {"a//b/./", "a/b/"},
      {"a/b/./..", "a/"},
      {"x/../../y", "../y"},
      {"a/.../b", "a/.../b"},
      {"..a/../b", "b"},
  };
  for (const auto& [path, normal] : cases) {
    SCOPED_TRACE(path);
    EXPECT_EQ(FilePath(path).LexicallyNormal().value(), normal);
  }
}

}  // namespace
}  // namespace tasks
