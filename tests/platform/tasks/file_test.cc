/*
 * Runs the file classes and helpers against the real file system, mostly inside a temporary
 * directory that each fixture test gets for itself. The tests put files there with WriteFile or a
 * File, then read, move, delete or stat them to see the effect. Two tests change process-wide
 * state, the umask and the current directory, and have to put it back for the tests that follow.
 * The last test stands outside the fixture and checks when temporary files and directories
 * disappear.
 */
#include "platform/tasks/files/file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <optional>
#include <string>

#include "platform/tasks/files/file_system.h"
#include "platform/tasks/files/temp_directory.h"
#include "platform/tasks/files/temp_file.h"

namespace tasks {
namespace {

// The directory is a member, so it goes away with the fixture after each test, along with whatever
// the test left in it. A failed ASSERT in SetUp keeps the test body from running without a
// directory.
class FileTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(directory_.Create()); }
  FilePath In(const char* name) const { return directory_.path().Append(name); }

  TempDirectory directory_;
};

TEST_F(FileTest, WritesAndReadsAtOffsetsAndTheCurrentPosition) {
  const FilePath path = In("data");
  {
    // The inner scope ends the writer's life before the file is opened again for reading.
    File file(path, File::kCreate | File::kWrite);
    ASSERT_TRUE(file.IsValid());
    EXPECT_EQ(file.error(), FileError::kOk);
    EXPECT_EQ(file.WriteAtCurrentPos("hello ", 6), 6);
    EXPECT_EQ(file.WriteAtCurrentPos("world", 5), 5);
    // Writing at an offset overwrites in place: "hello world" becomes "Jello world" and stays 11
    // bytes long.
    EXPECT_EQ(file.Write(0, "J", 1), 1);
  }
  File file(path, File::kOpen | File::kRead);
  ASSERT_TRUE(file.IsValid());
  EXPECT_EQ(file.GetLength(), 11);
  char buffer[16] = {};
  EXPECT_EQ(file.Read(6, buffer, 5), 5);
  EXPECT_EQ(std::string(buffer, 5), "world");
  // Past the end a read is short, not an error.
  EXPECT_EQ(file.Read(9, buffer, 10), 2);
  EXPECT_EQ(file.Read(100, buffer, 4), 0);
  // The reads at offsets above did not move the current position, so this one starts at 0. It
  // takes 5 of the 11 bytes, which leaves 6 for the next read although 16 are asked for.
  EXPECT_EQ(file.ReadAtCurrentPos(buffer, 5), 5);
  EXPECT_EQ(std::string(buffer, 5), "Jello");
  EXPECT_EQ(file.ReadAtCurrentPos(buffer, 16), 6);
}

TEST_F(FileTest, ReportsOpenErrors) {
  const File missing(In("missing"), File::kOpen | File::kRead);
  EXPECT_FALSE(missing.IsValid());
  EXPECT_EQ(missing.error(), FileError::kNotFound);
  // Pins the number behind the name, so renumbering the enum fails here.
  EXPECT_EQ(static_cast<int>(missing.error()), -4);

  ASSERT_TRUE(WriteFile(In("present"), "x"));
  // With kCreate an existing file is an error; it is neither opened nor truncated.
  const File exists(In("present"), File::kCreate | File::kWrite);
  EXPECT_EQ(exists.error(), FileError::kExists);

  // The system lets a directory be opened for reading, so this error has to come from a check
  // beyond the plain open call.
  const File directory(directory_.path(), File::kOpen | File::kRead);
  EXPECT_FALSE(directory.IsValid());
  EXPECT_EQ(directory.error(), FileError::kIsDirectory);

  // A File that never opened anything answers with -1.
  File invalid;
  char byte;
  EXPECT_EQ(invalid.Read(0, &byte, 1), -1);
  EXPECT_EQ(invalid.GetLength(), -1);
}

TEST_F(FileTest, MovesAndGivesUpItsDescriptor) {
  ASSERT_TRUE(WriteFile(In("f"), "abc"));
  File first(In("f"), File::kOpen | File::kRead);
  File second = std::move(first);
  EXPECT_FALSE(first.IsValid());
  ASSERT_TRUE(second.IsValid());
  // Taking the descriptor leaves it open but makes second invalid. The length read through adopted
  // shows that the number still refers to the same file.
  const int fd = second.TakePlatformFile();
  EXPECT_GE(fd, 0);
  EXPECT_FALSE(second.IsValid());
  File adopted(fd);
  EXPECT_EQ(adopted.GetLength(), 3);
}

TEST_F(FileTest, FileSystemOperations) {
  const FilePath nested = In("x/y/z");
  EXPECT_FALSE(DirectoryExists(nested));
  ASSERT_TRUE(CreateDirectories(nested));
  EXPECT_TRUE(DirectoryExists(nested));
  EXPECT_TRUE(PathExists(nested));

  const FilePath file = nested.Append("f.txt");
  // At this size, a reader that stopped after one small buffer would fail the comparison below.
  ASSERT_TRUE(WriteFile(file, std::string(200000, 'q')));
  EXPECT_TRUE(PathExists(file));
  EXPECT_FALSE(DirectoryExists(file));
  EXPECT_TRUE(RegularFileExists(file));
  EXPECT_FALSE(RegularFileExists(nested));
  EXPECT_FALSE(RegularFileExists(In("none")));
  std::string contents;
  ASSERT_TRUE(ReadFileToString(file, &contents));
  EXPECT_EQ(contents, std::string(200000, 'q'));
  EXPECT_FALSE(ReadFileToString(In("none"), &contents));

  const FilePath moved = In("moved.txt");
  ASSERT_TRUE(MovePath(file, moved));
  EXPECT_FALSE(PathExists(file));
  ASSERT_TRUE(DeleteFile(moved));
  EXPECT_FALSE(PathExists(moved));
  // Deleting something that is already gone counts as success.
  EXPECT_TRUE(DeleteFile(moved));
  ASSERT_TRUE(DeletePathRecursively(In("x")));
  EXPECT_FALSE(PathExists(In("x")));

  // The dots are folded after joining, so the result ends in "a/c".
  const std::optional<FilePath> absolute = MakeAbsolutePath(FilePath("a/./b/../c"));
  ASSERT_TRUE(absolute);
  EXPECT_TRUE(absolute->IsAbsolute());
  EXPECT_EQ(absolute->BaseName().value(), "c");
  EXPECT_EQ(absolute->DirName().BaseName().value(), "a");
}

TEST_F(FileTest, CreatesDirectoriesThroughDotsAndTrailingSeparators) {
  // A fixed mask makes the expected mode independent of the environment: 0777 without the bits of
  // 027 is 0750.
  const mode_t old_mask = ::umask(027);
  // The ".." names the parent of a directory that is still missing when the call starts.
  EXPECT_TRUE(CreateDirectories(In("a/missing/../b")));
  EXPECT_TRUE(CreateDirectories(In("c/d/")));
  EXPECT_TRUE(CreateDirectories(In("c/d")));
  ::umask(old_mask);
  // "a/missing" is in the list because the path leads through it: it has to be created before its
  // ".." can be followed.
  for (const char* made : {"a", "a/missing", "a/b", "c", "c/d"}) {
    SCOPED_TRACE(made);
    struct stat info;
    ASSERT_EQ(::stat(In(made).value().c_str(), &info), 0);
    EXPECT_TRUE(S_ISDIR(info.st_mode));
    EXPECT_EQ(info.st_mode & 0777, 0750u);
  }
  EXPECT_FALSE(CreateDirectories(FilePath()));
}

TEST_F(FileTest, CreateDirectoriesSaysWhenAFileIsInTheWay) {
  ASSERT_TRUE(WriteFile(In("file"), "x"));
  // The file may be the last component, with or without a slash, or lie further up the path. All
  // four report ENOTDIR, even plain "file", where mkdir itself would say EEXIST.
  for (const char* path : {"file", "file/", "file/sub", "file/sub/deeper"}) {
    SCOPED_TRACE(path);
    // Cleared so that the value left by the previous round cannot satisfy the check.
    errno = 0;
    EXPECT_FALSE(CreateDirectories(In(path)));
    EXPECT_EQ(errno, ENOTDIR);
  }
  std::string contents;
  ASSERT_TRUE(ReadFileToString(In("file"), &contents));
  EXPECT_EQ(contents, "x");
}

TEST_F(FileTest, MakesPathsAbsoluteAgainstTheCurrentDirectory) {
  char buffer[4096];
  ASSERT_NE(::getcwd(buffer, sizeof buffer), nullptr);
  const std::string here(buffer);
  // In the root directory the expected strings below would begin with two slashes.
  ASSERT_NE(here, "/");
  // Joined as given: the file system, not the text, decides where ".." leads.
  EXPECT_EQ(JoinToCurrentDirectory(FilePath("x/../y/"))->value(), here + "/x/../y/");
  EXPECT_EQ(JoinToCurrentDirectory(FilePath("/p/./q"))->value(), "/p/./q");
  EXPECT_FALSE(JoinToCurrentDirectory(FilePath()));

  // Unlike joining, this folds the dots and also drops the trailing slash.
  EXPECT_EQ(MakeAbsolutePath(FilePath("x/./y/../z/"))->value(),
            FilePath(here).Append("x/z").value());
  EXPECT_EQ(MakeAbsolutePath(FilePath("/p/q/.."))->value(), "/p");
  EXPECT_EQ(MakeAbsolutePath(FilePath("/.."))->value(), "/");
  EXPECT_FALSE(MakeAbsolutePath(FilePath()));
}

TEST_F(FileTest, NoAbsolutePathInARemovedCurrentDirectory) {
  // Saved while the current directory still exists, as the way back at the end.
  const std::optional<FilePath> current = MakeAbsolutePath(FilePath("."));
  ASSERT_TRUE(current);
  ASSERT_TRUE(CreateDirectories(In("gone")));
  ASSERT_EQ(::chdir(In("gone").value().c_str()), 0);
  // DeleteFile also removes an empty directory. The process then stands in a directory without a
  // path, so relative paths cannot be resolved, while absolute ones do not need it.
  ASSERT_TRUE(DeleteFile(In("gone")));
  EXPECT_FALSE(JoinToCurrentDirectory(FilePath("x")));
  EXPECT_FALSE(MakeAbsolutePath(FilePath("x")));
  EXPECT_EQ(JoinToCurrentDirectory(FilePath("/x"))->value(), "/x");
  ASSERT_EQ(::chdir(current->value().c_str()), 0);
}

TEST_F(FileTest, ReplaceFileAtomicallyWritesANewPrivateFile) {
  const FilePath path = In("state");
  // The old text is longer than the new, so a leftover tail would show up in the comparison.
  ASSERT_TRUE(WriteFile(path, "old contents, longer than the new"));
  ASSERT_TRUE(ReplaceFileAtomically(path, "new"));
  std::string contents;
  ASSERT_TRUE(ReadFileToString(path, &contents));
  EXPECT_EQ(contents, "new");
  struct stat info;
  ASSERT_EQ(::stat(path.value().c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0600u);
  ASSERT_TRUE(ReplaceFileAtomically(path, ""));
  ASSERT_TRUE(ReadFileToString(path, &contents));
  EXPECT_EQ(contents, "");
  // A missing directory fails without creating anything.
  EXPECT_FALSE(ReplaceFileAtomically(In("missing/state"), "x"));
  EXPECT_FALSE(PathExists(In("missing")));
}

TEST(TempPathTest, RemovedOnDestruction) {
  FilePath file_path;
  FilePath directory_path;
  {
    TempFile file;
    ASSERT_TRUE(file.Create());
    // An object that already holds a file refuses to create a second one.
    EXPECT_FALSE(file.Create());
    file_path = file.path();
    EXPECT_TRUE(PathExists(file_path));

    TempDirectory directory;
    ASSERT_TRUE(directory.Create());
    directory_path = directory.path();
    // With a file inside, the directory can only be removed together with its contents.
    ASSERT_TRUE(WriteFile(directory_path.Append("inner"), "x"));
    // The move hands over the duty to delete: directory becomes invalid, and the path lives until
    // moved is destroyed at the end of the scope.
    TempDirectory moved = std::move(directory);
    EXPECT_FALSE(directory.IsValid());
    EXPECT_TRUE(DirectoryExists(directory_path));
  }
  EXPECT_FALSE(PathExists(file_path));
  EXPECT_FALSE(PathExists(directory_path));
}

}  // namespace
}  // namespace tasks
