/*
 * Builds archive files in a temporary folder, some with a proper writer and some from hand-written
 * headers, and checks what can be read from them. A path is first split into an archive and a name
 * inside it; the archive is opened once and cached, its JSON header is walked name by name, and
 * the entry found gives an offset, an unpacked file beside the archive, or a link to follow. Init
 * judges the header as a whole, while a bad entry fails when it is looked up. Split results and
 * open archives are kept for the whole process, so the tests avoid reusing paths. The remaining
 * checks cover temporary copies, address space use and content hashes.
 */
#include "common/archive/archive.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "common/archive/archive_cache.h"
#include "common/archive/archive_format.h"
#include "common/archive/archive_path.h"
#include "common/archive/read_file_through_archives.h"
#include "common/archive/validate_integrity.h"
#include "platform/tasks/files/file_system.h"
#include "platform/tasks/files/temp_directory.h"
#include "platform/tasks/formats/sha256.h"
#include "tests/support/archive_writer.h"

namespace host {
namespace {

using tasks::FilePath;

// The length is given because the text starts with a zero byte, at which a plain C string would
// end and be empty. It counts 4 leading bytes, 6 for " text ", the second zero and 4 for " end",
// 15 together.
const std::string kBinary("\0\1\2\xff text \0 end", 15);

class ArchiveTest : public ::testing::Test {
 protected:
  // A fatal failure here skips the test body, so no test goes on to write to an empty path.
  void SetUp() override { ASSERT_TRUE(directory_.Create()); }

  FilePath In(std::string_view name) const { return directory_.path().Append(name); }

  // A fresh archive name per call.
  std::string NextName(std::string_view prefix) {
    // Successive calls give, for example, h0.pack and then h1.pack. A reused name could be
    // answered from an archive cached earlier in the process.
    std::string name(prefix);
    name += std::to_string(counter_++);
    name += ".pack";
    return name;
  }

  // Writes raw archive bytes and returns the archive's path.
  FilePath WriteRaw(std::string_view name, std::string_view bytes) const {
    const FilePath path = In(name);
    EXPECT_TRUE(tasks::WriteFile(path, bytes));
    return path;
  }

  // An archive with one entry of each kind.
  FilePath WriteSample(std::string_view name) const {
    // The links name their targets from the archive root: l leads to a file and dl to a folder, so
    // both a final link and one in the middle of a path can be tried. The unpacked file is stored
    // beside the archive, and the header merely describes it.
    ArchiveWriter writer;
    writer.AddFile("a.txt", "alpha");
    writer.AddFile("bin/run", kBinary, ArchiveWriter::Mode::kExecutable);
    writer.AddFile("empty", "");
    writer.AddUnpackedFile("u/data.bin", "unpacked bytes");
    writer.AddLink("l", "a.txt");
    writer.AddLink("dl", "bin");
    writer.AddDirectory("nothing");
    const FilePath path = In(name);
    EXPECT_TRUE(writer.WriteTo(path));
    return path;
  }

  // An archive whose header is exactly `json`, followed by `data`.
  std::unique_ptr<Archive> OpenHeader(std::string_view json, std::string_view data = "0123456789") {
    // The default data is the digits 0 to 9, so the contents read at an offset show which offset
    // was used. Init must succeed even when single entries are malformed, since those are judged
    // on lookup.
    const FilePath path = WriteRaw(NextName("h"), ArchiveWriter::Assemble(json, data));
    auto archive = std::make_unique<Archive>(path);
    EXPECT_TRUE(archive->Init()) << json;
    return archive;
  }

  tasks::TempDirectory directory_;
  int counter_ = 0;
};

// Points the temporary directory at `path` for its lifetime.
class ScopedTemporaryDirectoryVariable {
 public:
  explicit ScopedTemporaryDirectoryVariable(const FilePath& path) {
    // The text is copied before the variable is changed, because setenv may overwrite the storage
    // that getenv points to.
    if (const char* previous = std::getenv("TMPDIR")) {
      previous_ = previous;
    }
    ::setenv("TMPDIR", path.value().c_str(), 1);
  }
  ~ScopedTemporaryDirectoryVariable() {
    // A variable that was not set before is removed again, since setting it to an empty text would
    // not be the same state.
    if (previous_) {
      ::setenv("TMPDIR", previous_->c_str(), 1);
    } else {
      ::unsetenv("TMPDIR");
    }
  }
  // A copy would restore the variable twice, the second time possibly over a newer value.
  ScopedTemporaryDirectoryVariable(const ScopedTemporaryDirectoryVariable&) = delete;
  ScopedTemporaryDirectoryVariable& operator=(const ScopedTemporaryDirectoryVariable&) = delete;

 private:
  std::optional<std::string> previous_;
};

// The offset counts from the start of the archive file, not from its data area, so it indexes the
// whole file directly. This works for packed entries; the bytes of an unpacked one are not in this
// file.
std::string Slice(const FilePath& archive_path, const ArchiveFileInfo& info) {
  std::string all;
  EXPECT_TRUE(tasks::ReadFileToString(archive_path, &all));
  return all.substr(info.offset, info.size);
}

TEST_F(ArchiveTest, RoundTripsEveryKindOfEntry) {
  const FilePath path = WriteSample("app.pack");
  Archive archive(path);
  ASSERT_TRUE(archive.Init());
  EXPECT_GE(archive.GetUnsafeFD(), 0);

  ArchiveFileInfo info;
  ASSERT_TRUE(archive.GetFileInfo(FilePath("a.txt"), &info));
  EXPECT_EQ(Slice(path, info), "alpha");
  EXPECT_FALSE(info.executable);
  EXPECT_FALSE(info.unpacked);
  EXPECT_FALSE(info.integrity);

  // Cleared before each lookup so that a flag left over from the previous entry cannot pass for a
  // result, as the executable flag set here would for the next file.
  info = {};
  ASSERT_TRUE(archive.GetFileInfo(FilePath("bin/run"), &info));
  EXPECT_EQ(Slice(path, info), kBinary);
  EXPECT_TRUE(info.executable);

  info = {};
  ASSERT_TRUE(archive.GetFileInfo(FilePath("u/data.bin"), &info));
  EXPECT_TRUE(info.unpacked);
  EXPECT_EQ(info.size, 14u);
  EXPECT_FALSE(info.executable);

  info = {};
  ASSERT_TRUE(archive.GetFileInfo(FilePath("l"), &info));
  EXPECT_EQ(Slice(path, info), "alpha");
  info = {};
  ASSERT_TRUE(archive.GetFileInfo(FilePath("dl/run"), &info));
  EXPECT_EQ(Slice(path, info), kBinary);
  info = {};
  ASSERT_TRUE(archive.GetFileInfo(FilePath("empty"), &info));
  EXPECT_EQ(info.size, 0u);

  ArchiveStats stats;
  // Stat describes the link itself, with size 0 and neither of the other kinds, whereas
  // GetFileInfo above followed the same link to its file.
  ASSERT_TRUE(archive.Stat(FilePath("l"), &stats));
  EXPECT_TRUE(stats.is_link);
  EXPECT_FALSE(stats.is_file);
  EXPECT_FALSE(stats.is_directory);
  EXPECT_EQ(stats.size, 0u);
  stats = {};
  ASSERT_TRUE(archive.Stat(FilePath("bin"), &stats));
  EXPECT_TRUE(stats.is_directory);
  EXPECT_FALSE(stats.is_file);
  stats = {};
  ASSERT_TRUE(archive.Stat(FilePath("bin/run"), &stats));
  EXPECT_TRUE(stats.is_file);
  EXPECT_TRUE(stats.executable);
  EXPECT_EQ(stats.size, kBinary.size());

  // Readdir appends to the list and does not clear it, so the name already there stays in front.
  // The new names follow in alphabetical order, whatever order they were added in.
  std::vector<FilePath> names{FilePath("kept")};
  ASSERT_TRUE(archive.Readdir(FilePath(""), &names));
  std::vector<std::string> texts;
  for (const FilePath& name : names) {
    texts.push_back(name.value());
  }
  EXPECT_EQ(texts,
            (std::vector<std::string>{"kept", "a.txt", "bin", "dl", "empty", "l", "nothing", "u"}));
  names.clear();
  // The folder link is followed for listing, so this gives the one child of bin.
  ASSERT_TRUE(archive.Readdir(FilePath("dl"), &names));
  ASSERT_EQ(names.size(), 1u);
  EXPECT_EQ(names[0].value(), "run");
  EXPECT_FALSE(archive.Readdir(FilePath("a.txt"), &names));

  FilePath real;
  // A link is replaced by its target, while a path without links comes back as it was.
  ASSERT_TRUE(archive.Realpath(FilePath("l"), &real));
  EXPECT_EQ(real.value(), "a.txt");
  ASSERT_TRUE(archive.Realpath(FilePath("bin/run"), &real));
  EXPECT_EQ(real.value(), "bin/run");
  EXPECT_FALSE(archive.Realpath(FilePath("missing"), &real));

  for (const auto& [inside, expected] :
       std::vector<std::pair<std::string, std::string>>{{"a.txt", "alpha"},
                                                        {"bin/run", kBinary},
                                                        {"empty", ""},
                                                        {"u/data.bin", "unpacked bytes"},
                                                        {"l", "alpha"},
                                                        {"dl/run", kBinary}}) {
    // Filled beforehand because the empty entry must replace old text with nothing, not just leave
    // the string alone.
    std::string contents = "stale";
    ASSERT_TRUE(ReadFileThroughArchives(path.Append(inside), &contents)) << inside;
    EXPECT_EQ(contents, expected) << inside;
  }
}

TEST_F(ArchiveTest, WalksSeparatorsAndTheRoot) {
  Archive archive(WriteSample("walk.pack"));
  ASSERT_TRUE(archive.Init());
  ArchiveFileInfo info;
  // The root has no size.
  EXPECT_FALSE(archive.GetFileInfo(FilePath(""), &info));
  ArchiveStats stats;
  // Stat and GetFileInfo part ways at the root: it can be described as a directory but offers no
  // contents to locate.
  ASSERT_TRUE(archive.Stat(FilePath(""), &stats));
  EXPECT_TRUE(stats.is_directory);

  // An empty component stands for the root.
  EXPECT_TRUE(archive.GetFileInfo(FilePath("bin//a.txt"), &info));
  EXPECT_TRUE(archive.GetFileInfo(FilePath("/a.txt"), &info));
  EXPECT_TRUE(archive.GetFileInfo(FilePath("bin\\run"), &info));
  // After the empty component the walk is back at the root, and run is not a child of the root.
  EXPECT_FALSE(archive.GetFileInfo(FilePath("bin//run"), &info));
  std::vector<FilePath> names;
  // The trailing slash leaves an empty last component, so this lists the seven names of the root
  // and not the single one in bin.
  ASSERT_TRUE(archive.Readdir(FilePath("bin/"), &names));
  EXPECT_EQ(names.size(), 7u);
  // A file has no children to walk into, and a folder has no contents, so both lookups fail.
  EXPECT_FALSE(archive.GetFileInfo(FilePath("a.txt/x"), &info));
  EXPECT_FALSE(archive.GetFileInfo(FilePath("bin"), &info));
}

TEST_F(ArchiveTest, CopiesFilesOut) {
  const FilePath path = WriteSample("copy.pack");
  FilePath copied;
  {
    // The archive owns the files it copies out, and the inner scope ends its life so that their
    // removal can be checked afterwards.
    Archive archive(path);
    ASSERT_TRUE(archive.Init());
    ASSERT_TRUE(archive.CopyFileOut(FilePath("bin/run"), &copied));
    std::string contents;
    ASSERT_TRUE(tasks::ReadFileToString(copied, &contents));
    EXPECT_EQ(contents, kBinary);
    FilePath again;
    // A second request for the same entry returns the first copy's path and does not extract
    // again.
    ASSERT_TRUE(archive.CopyFileOut(FilePath("bin/run"), &again));
    EXPECT_EQ(again, copied);

    FilePath with_extension;
    ASSERT_TRUE(archive.CopyFileOut(FilePath("a.txt"), &with_extension));
    // The copy keeps the entry's extension, for users that choose by extension how to open a file.
    EXPECT_EQ(with_extension.Extension(), ".txt");
    EXPECT_NE(with_extension, copied);

    FilePath unpacked;
    // No copy is needed for an unpacked entry: the result is its real path in the folder named
    // after the archive, so callers must not treat every returned path as temporary.
    ASSERT_TRUE(archive.CopyFileOut(FilePath("u/data.bin"), &unpacked));
    EXPECT_EQ(unpacked, path.AddExtension(kArchiveUnpackedExtension).Append("u/data.bin"));
    EXPECT_FALSE(archive.CopyFileOut(FilePath("missing"), &unpacked));
  }
  EXPECT_FALSE(tasks::PathExists(copied));

  // An unpacked file is named, not looked for.
  const std::unique_ptr<Archive> absent =
      OpenHeader(R"({"files":{"gone":{"size":3,"unpacked":true}}})");
  FilePath gone;
  ASSERT_TRUE(absent->CopyFileOut(FilePath("gone"), &gone));
  EXPECT_EQ(gone, absent->path().AddExtension(kArchiveUnpackedExtension).Append("gone"));
  std::string contents;
  // Reading does need the file, so the path that CopyFileOut was willing to name fails here.
  EXPECT_FALSE(ReadFileThroughArchives(absent->path().Append("gone"), &contents));

  // Without a header nothing works.
  Archive missing(In("missing.pack"));
  // A failed Init leaves an object that can still be called: the descriptor is -1 and lookups
  // return false, even for the root.
  EXPECT_FALSE(missing.Init());
  EXPECT_EQ(missing.GetUnsafeFD(), -1);
  EXPECT_FALSE(missing.CopyFileOut(FilePath("a.txt"), &copied));
  ArchiveStats stats;
  EXPECT_FALSE(missing.Stat(FilePath(""), &stats));
}

TEST_F(ArchiveTest, FailedExtractionLeavesNoFileBehind) {
  // Temporary files go to a folder of the test's own, so that leftovers can be seen.
  const FilePath temporary = In("tmp");
  ASSERT_TRUE(tasks::CreateDirectories(temporary));
  const ScopedTemporaryDirectoryVariable redirect(temporary);
  // The temporary file is made, but no file system takes a name with this extension.
  const std::string name = "f." + std::string(300, 'x');
  ArchiveWriter writer;
  writer.AddFile(name, "data");
  writer.AddFile("ok.txt", "fine");
  const FilePath path = In("fail.pack");
  ASSERT_TRUE(writer.WriteTo(path));

  Archive archive(path);
  ASSERT_TRUE(archive.Init());
  FilePath out;
  EXPECT_FALSE(archive.CopyFileOut(FilePath(name), &out));
  // The emptiness shows that the half-made temporary file was deleted when it could not get its
  // final name.
  EXPECT_TRUE(std::filesystem::is_empty(temporary.value()));
  // Nothing of the failure was kept: the next try fails the same way.
  EXPECT_FALSE(archive.CopyFileOut(FilePath(name), &out));
  ASSERT_TRUE(archive.CopyFileOut(FilePath("ok.txt"), &out));
  // Proves that the redirection took effect, without which the folder would have been empty for
  // the wrong reason.
  EXPECT_EQ(out.DirName(), temporary);
}

TEST_F(ArchiveTest, UnpackedFileThroughALinkIsReadFromItsTarget) {
  ArchiveWriter writer;
  writer.AddUnpackedFile("u/real.txt", "the real one");
  writer.AddLink("alias", "u/real.txt");
  writer.AddLink("ul", "u");
  const FilePath path = In("links.pack");
  ASSERT_TRUE(writer.WriteTo(path));
  const FilePath folder = path.AddExtension(kArchiveUnpackedExtension);

  Archive archive(path);
  ASSERT_TRUE(archive.Init());
  // The first path ends in a link, the second passes through a linked folder.
  for (const char* inside : {"alias", "ul/real.txt"}) {
    FilePath out;
    ASSERT_TRUE(archive.CopyFileOut(FilePath(inside), &out)) << inside;
    // The path on disk has to be built from the resolved name, because neither alias nor ul exists
    // in the unpacked folder.
    EXPECT_EQ(out, folder.Append("u/real.txt")) << inside;
    std::string contents;
    ASSERT_TRUE(ReadFileThroughArchives(path.Append(inside), &contents)) << inside;
    EXPECT_EQ(contents, "the real one");
  }
}

TEST_F(ArchiveTest, RefusesBrokenFiles) {
  const std::string good = ArchiveWriter::Assemble(R"({"files":{}})", "");
  std::string huge_size = good;
  // Bytes 4 to 7 hold the header size with the low byte first, so these values claim 0x7FFFFFFF,
  // or 2,147,483,647 bytes.
  huge_size[4] = huge_size[5] = huge_size[6] = '\xff';
  huge_size[7] = '\x7f';
  std::string long_string = good;
  // Byte 12 is the low byte of the JSON text's length. It rises from 12, the size of {"files":{}},
  // to 127, while the sizes around it stay as they were.
  long_string[12] = '\x7f';
  struct Case {
    const char* name;
    std::string bytes;
  };
  // The prefixes are built with an explicit length of 8 because they contain zero bytes. The last
  // case nests 201 levels. The header accepted after the loop has 200, made of two objects and 198
  // lists, so the pair marks the limit from both sides.
  const Case cases[] = {
      {"empty file", ""},
      {"cut size", good.substr(0, 7)},
      {"first word 8", std::string("\x08\0\0\0\x10\0\0\0", 8) + good.substr(8)},
      {"first word 0", std::string("\0\0\0\0\x10\0\0\0", 8) + good.substr(8)},
      {"first word 3", std::string("\x03\0\0\0\x10\0\0\0", 8) + good.substr(8)},
      {"header size past the end", huge_size},
      {"cut header", good.substr(0, good.size() - 1)},
      {"string longer than its pickle", long_string},
      {"invalid JSON", ArchiveWriter::Assemble(R"({"files":)", "")},
      {"root is a list", ArchiveWriter::Assemble("[]", "")},
      {"root is a string", ArchiveWriter::Assemble(R"("files")", "")},
      {"comment", ArchiveWriter::Assemble("{/*x*/}", "")},
      {"trailing text", ArchiveWriter::Assemble("{} {}", "")},
      {"invalid UTF-8", ArchiveWriter::Assemble("{\"\xff\":1}", "")},
      {"too deep", ArchiveWriter::Assemble(std::string(201, '[') + std::string(201, ']'), "")},
  };
  for (const Case& c : cases) {
    const FilePath path = WriteRaw(NextName("bad"), c.bytes);
    Archive archive(path);
    EXPECT_FALSE(archive.Init()) << c.name;
    ArchiveStats stats;
    // A refused archive must not answer even for its root, which needs no entry.
    EXPECT_FALSE(archive.Stat(FilePath(""), &stats)) << c.name;
    std::string contents = "untouched";
    EXPECT_FALSE(ReadFileThroughArchives(path.Append("a"), &contents)) << c.name;
  }
  const FilePath ok = WriteRaw("ok.pack", good);
  Archive archive(ok);
  EXPECT_TRUE(archive.Init());
  // The deepest header the reader accepts.
  EXPECT_TRUE(
      OpenHeader("{\"files\":{\"x\":" + std::string(198, '[') + std::string(198, ']') + "}}"));
}

// Opens the archive in a child process whose address space may grow by `headroom` at most,
// so that a buffer sized from the header's word instead of the file fails there. The child's
// wait status. Its exit codes are the ones below; a sanitizer that reports running out of
// memory ends it with 1.
constexpr int kRefused = 10;
// None of the codes is 0 or 1, so a child that ends in some other ordinary way is not taken for
// one of these outcomes.
constexpr int kOpened = 11;
constexpr int kNoLimit = 12;

// The work is done in a child because a lowered hard limit could not be raised again and would
// hamper the rest of the tests.
int InitStatusUnderAddressLimit(const FilePath& path, std::size_t headroom) {
  const pid_t child = ::fork();
  if (child == 0) {
    // The first number in statm is the size of the process's whole address space in pages.
    // RLIMIT_AS limits that total and not its growth, so the current size is added to the
    // headroom.
    std::size_t pages = 0;
    std::ifstream("/proc/self/statm") >> pages;
    const rlim_t limit = pages * static_cast<std::size_t>(::sysconf(_SC_PAGESIZE)) + headroom;
    const rlimit address_space{limit, limit};
    // _exit leaves without running exit handlers or flushing buffers inherited from the parent,
    // which could otherwise repeat test output.
    if (::setrlimit(RLIMIT_AS, &address_space) != 0) ::_exit(kNoLimit);
    Archive archive(path);
    ::_exit(archive.Init() ? kOpened : kRefused);
  }
  // If waitpid fails the zero stays, which reads as exit code 0 and matches none of the codes, so
  // the test fails and does not pass by accident.
  int status = 0;
  ::waitpid(child, &status, 0);
  return status;
}

TEST_F(ArchiveTest, HeaderSizePastTheEndIsRefusedBeforeAnyBufferIsMade) {
  std::string bytes = ArchiveWriter::Assemble(R"({"files":{}})", "");
  // Two GiB of header in a file of a few bytes.
  bytes[4] = bytes[5] = bytes[6] = '\xff';
  bytes[7] = '\x7f';
  // The headroom is 256 MiB against a claimed header of nearly 2 GiB, so allocating before
  // comparing with the file size cannot succeed.
  const int status = InitStatusUnderAddressLimit(WriteRaw("huge.pack", bytes), 256 << 20);
  // The exit code has a meaning only for a child that ended by itself, so this is settled first.
  ASSERT_TRUE(WIFEXITED(status)) << "the child died of signal " << WTERMSIG(status);
  EXPECT_EQ(WEXITSTATUS(status), kRefused);
}

TEST_F(ArchiveTest, RefusesBadSizesAndOffsets) {
  // The data area holds ten bytes.
  const char* bad_nodes[] = {
      R"({"size":"4","offset":"0"})",
      R"({"size":1.5,"offset":"0"})",
      R"({"size":true,"offset":"0"})",
      R"({"size":-1,"offset":"0"})",
      R"({"size":3000000000,"offset":"0"})",
      R"({"size":4294967296,"offset":"0"})",
      R"({"offset":"0"})",
      R"({"size":4})",
      R"({"size":4,"offset":0})",
      R"({"size":4,"offset":"+1"})",
      R"({"size":4,"offset":"-1"})",
      R"({"size":4,"offset":" 1"})",
      R"({"size":4,"offset":"1 "})",
      R"({"size":4,"offset":"1x"})",
      R"({"size":4,"offset":""})",
      R"({"size":4,"offset":"0x1"})",
      R"({"size":4,"offset":"18446744073709551616"})",
      // Offsets whose sum with the data start wraps round into the header.
      R"({"size":4,"offset":"18446744073709551615"})",
      R"({"size":4,"offset":"18446744073709551600"})",
      // Contents past the end of the file.
      R"({"size":4,"offset":"7"})",
      R"({"size":11,"offset":"0"})",
      R"({"size":1,"offset":"10"})",
      R"({"size":2147483647,"offset":"0"})",
  };
  // Every node is tried as the sole entry of its own archive. Sizes must be whole numbers and
  // offsets strings of plain decimal digits. Size 4 at offset 7 ends at 11, one past the ten data
  // bytes, and size 1 at offset 10 does the same. All four ways to reach the entry have to refuse
  // it, Stat included.
  for (const char* node : bad_nodes) {
    const std::unique_ptr<Archive> archive =
        OpenHeader(std::string(R"({"files":{"f.js":)") + node + "}}");
    ArchiveFileInfo info;
    EXPECT_FALSE(archive->GetFileInfo(FilePath("f.js"), &info)) << node;
    ArchiveStats stats;
    EXPECT_FALSE(archive->Stat(FilePath("f.js"), &stats)) << node;
    std::string contents = "untouched";
    EXPECT_FALSE(ReadFileThroughArchives(archive->path().Append("f.js"), &contents)) << node;
    FilePath out;
    EXPECT_FALSE(archive->CopyFileOut(FilePath("f.js"), &out)) << node;
  }

  // The limits themselves are allowed: 7 + 3 ends exactly at 10, and an empty file may start
  // there. The text "yes" is not a boolean and does not make the file executable.
  const std::unique_ptr<Archive> archive = OpenHeader(
      R"({"files":{"last":{"size":3,"offset":"7","executable":"yes"},"none":{"size":0,"offset":"10"}}})");
  ArchiveFileInfo info;
  ASSERT_TRUE(archive->GetFileInfo(FilePath("last"), &info));
  EXPECT_EQ(Slice(archive->path(), info), "789");
  EXPECT_FALSE(info.executable);
  EXPECT_TRUE(archive->GetFileInfo(FilePath("none"), &info));
}

TEST_F(ArchiveTest, LinkCyclesAndLongChainsFail) {
  std::string chain;
  // Links c0 to c1, c1 to c2 and so on up to c100, which is a real file. Starting at c0 takes 100
  // steps and is refused, while c90 takes 10 and resolves.
  for (int i = 0; i < 100; ++i) {
    chain += "\"c" + std::to_string(i) + "\":{\"link\":\"c" + std::to_string(i + 1) + "\"},";
  }
  const std::unique_ptr<Archive> archive =
      OpenHeader(R"({"files":{)" + chain +
                 R"("c100":{"size":1,"offset":"0"},)"
                 R"("self":{"link":"self"},"a":{"link":"b"},"b":{"link":"a"},)"
                 R"("down":{"link":"down/x"},"d":{"link":"d/e"},"back":{"link":"/back"},)"
                 R"("dangling":{"link":"nowhere"},"notext":{"link":5}}})");
  ArchiveFileInfo info;
  // Besides plain cycles, the list has links that lead through themselves: down points to down/x,
  // so each step makes the path longer and never arrives. Such lookups must end with false and not
  // loop or exhaust the stack.
  for (const char* path : {"self", "a", "down", "d/x", "back", "dangling", "c0", "self/x"}) {
    EXPECT_FALSE(archive->GetFileInfo(FilePath(path), &info)) << path;
    std::vector<FilePath> names;
    EXPECT_FALSE(archive->Readdir(FilePath(path), &names)) << path;
    FilePath out;
    EXPECT_FALSE(archive->CopyFileOut(FilePath(path), &out)) << path;
  }
  // A chain well inside the limit resolves.
  EXPECT_TRUE(archive->GetFileInfo(FilePath("c90"), &info));
  ArchiveStats stats;
  // Stat does not follow the last link, so an entry whose target is a number is still reported as
  // a link. Following it is what fails.
  ASSERT_TRUE(archive->Stat(FilePath("notext"), &stats));
  EXPECT_TRUE(stats.is_link);
  EXPECT_FALSE(archive->GetFileInfo(FilePath("notext"), &info));
}

TEST_F(ArchiveTest, HostileNamesNeverReachTheDisk) {
  // A secret beside the archive that a header with ".." entries would reach from the unpacked
  // folder.
  ASSERT_TRUE(tasks::WriteFile(In("secret"), "do not read"));
  const std::string header =
      R"({"files":{"..":{"files":{"secret":{"size":11,"unpacked":true}}},)"
      R"(".":{"files":{"x":{"size":1,"offset":"0"}}},)"
      R"("a/b":{"size":1,"offset":"0"},"n\u0000ul":{"size":1,"offset":"0"},)"
      R"("up":{"link":"../secret"},"upd":{"link":".."},"ok":{"size":1,"offset":"0"}}})";
  const std::unique_ptr<Archive> archive = OpenHeader(header);
  // The backslash is a separator too, so both spellings of a/b are walked as a and then b, and
  // neither finds the entry whose name contains the slash.
  for (const char* path : {"../secret", "up", "upd/secret", "./x", "a/b", "a\\b"}) {
    ArchiveFileInfo info;
    EXPECT_FALSE(archive->GetFileInfo(FilePath(path), &info)) << path;
    FilePath out;
    EXPECT_FALSE(archive->CopyFileOut(FilePath(path), &out)) << path;
    std::string contents;
    EXPECT_FALSE(ReadFileThroughArchives(archive->path().Append(path), &contents)) << path;
  }
  ArchiveFileInfo info;
  // Built with a length of 4 because the name has a zero byte in the middle and would otherwise be
  // cut to "n".
  EXPECT_FALSE(archive->GetFileInfo(FilePath(std::string("n\0ul", 4)), &info));
  std::vector<FilePath> names;
  ASSERT_TRUE(archive->Readdir(FilePath(""), &names));
  std::vector<std::string> texts;
  for (const FilePath& name : names) {
    texts.push_back(name.value());
  }
  // Entries with unusable names are left out of the listing. The links up and upd have ordinary
  // names and are listed, though their targets lead nowhere.
  EXPECT_EQ(texts, (std::vector<std::string>{"ok", "up", "upd"}));
}

TEST_F(ArchiveTest, SplitsPathsAtTheArchive) {
  const FilePath archive_path = WriteSample("s.pack");
  // Folders whose names end like an archive's are needed to show that the name alone does not
  // decide.
  ASSERT_TRUE(tasks::CreateDirectories(In("dir.pack/inner.pack")));
  ASSERT_TRUE(tasks::WriteFile(In("dir.pack/plain.txt"), "plain"));
  ASSERT_TRUE(tasks::WriteFile(In("dir.pack/file.pack"), ArchiveWriter::Assemble("{}", "")));

  struct Case {
    std::string path;
    ArchivePathMatch match;
    bool splits;
    std::string archive;
    std::string inside;
  };
  const std::string root = directory_.path().value();
  // A folder is passed over and the search goes on, so dir.pack/file.pack/x splits at file.pack. A
  // path that does not exist, such as none.pack, counts as an archive, and a.pack.b does not match
  // because the extension must end the component. An archive with nothing after it splits only
  // with kAllowExact, and then the inner path is empty.
  const Case cases[] = {
      {root + "/s.pack/a.txt", ArchivePathMatch::kBelowOnly, true, root + "/s.pack", "a.txt"},
      {root + "/s.pack/bin/run", ArchivePathMatch::kBelowOnly, true, root + "/s.pack", "bin/run"},
      {root + "/s.pack", ArchivePathMatch::kBelowOnly, false, "", ""},
      {root + "/s.pack", ArchivePathMatch::kAllowExact, true, root + "/s.pack", ""},
      {root + "/s.pack/", ArchivePathMatch::kBelowOnly, false, "", ""},
      {root + "/dir.pack/plain.txt", ArchivePathMatch::kBelowOnly, false, "", ""},
      {root + "/dir.pack/inner.pack", ArchivePathMatch::kAllowExact, false, "", ""},
      {root + "/dir.pack/file.pack/x", ArchivePathMatch::kBelowOnly, true,
       root + "/dir.pack/file.pack", "x"},
      {root + "/none.pack/x/y", ArchivePathMatch::kBelowOnly, true, root + "/none.pack", "x/y"},
      {root + "/a.pack.b/c", ArchivePathMatch::kBelowOnly, false, "", ""},
      {"rel.pack/x", ArchivePathMatch::kBelowOnly, true, "rel.pack", "x"},
      {"plain/x", ArchivePathMatch::kBelowOnly, false, "", ""},
  };
  for (const Case& c : cases) {
    FilePath archive("unset");
    FilePath inside("unset");
    ASSERT_EQ(SplitArchivePath(FilePath(c.path), &archive, &inside, c.match), c.splits) << c.path;
    // The two results are compared only after a split, as they have no agreed value otherwise.
    if (c.splits) {
      EXPECT_EQ(archive.value(), c.archive) << c.path;
      EXPECT_EQ(inside.value(), c.inside) << c.path;
    }
  }

  std::string contents;
  // Leads into no archive: read from disk.
  ASSERT_TRUE(ReadFileThroughArchives(In("dir.pack/plain.txt"), &contents));
  EXPECT_EQ(contents, "plain");
  // The archive itself, whole, is a plain file to this reader.
  ASSERT_TRUE(ReadFileThroughArchives(archive_path, &contents));
  // The file begins with the number 4 as a 32-bit word, low byte first, which shows that the raw
  // archive was read.
  EXPECT_EQ(contents.substr(0, 4), std::string("\4\0\0\0", 4));
  // Into an archive that does not exist: no fallback to the disk, and the first answer about a
  // candidate stands for the rest of the process, even once a real folder appears there.
  ASSERT_TRUE(tasks::CreateDirectories(In("none.pack")));
  ASSERT_TRUE(tasks::WriteFile(In("none.pack/x"), "on disk"));
  EXPECT_FALSE(ReadFileThroughArchives(In("none.pack/x"), &contents));
  // With the folder gone, a new look at the path would treat it like none.pack above and split it.
  // The earlier answer is still used, so it does not split.
  ASSERT_TRUE(tasks::DeletePathRecursively(In("dir.pack")));
  FilePath archive;
  FilePath inside;
  EXPECT_FALSE(
      SplitArchivePath(In("dir.pack/plain.txt"), &archive, &inside, ArchivePathMatch::kBelowOnly));
  // A name missing from an existing archive is a failure as well, with no second attempt on the
  // disk.
  EXPECT_FALSE(ReadFileThroughArchives(In("s.pack/missing"), &contents));
}

TEST_F(ArchiveTest, CachesOpenArchivesButNotFailures) {
  const FilePath path = In("late.pack");
  // The failed attempt must not be remembered, or the archive written on the next line could not
  // be opened in this process.
  EXPECT_EQ(GetOrCreateArchive(path), nullptr);
  ASSERT_TRUE(tasks::WriteFile(path, ArchiveWriter::Assemble("{}", "")));
  const std::shared_ptr<Archive> first = GetOrCreateArchive(path);
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(GetOrCreateArchive(path), first);

  // Concurrent openers of a new path all get the same archive.
  const FilePath shared = WriteSample("shared.pack");
  // Sized before the threads start, since each keeps a reference to its own slot and growth would
  // move the slots. Separate slots also make a lock unnecessary.
  std::vector<std::shared_ptr<Archive>> seen(8);
  std::vector<std::thread> threads;
  for (auto& slot : seen) {
    threads.emplace_back([&shared, &slot] { slot = GetOrCreateArchive(shared); });
  }
  for (std::thread& thread : threads) {
    // Joining comes before any slot is read, so the threads' writes are complete and visible.
    thread.join();
  }
  ASSERT_NE(seen[0], nullptr);
  for (const auto& archive : seen) {
    EXPECT_EQ(archive, seen[0]);
  }
}

TEST(ValidateIntegrityTest, PassesMatchingDataAndStopsOnAMismatch) {
  const std::string data = "checked contents";
  ArchiveIntegrity integrity;
  integrity.hash = tasks::HexEncode(tasks::Sha256(data));
  // There is no result to check: a mismatch ends the process, so simply returning is the success.
  ValidateIntegrity(data.data(), data.size(), integrity);

  ArchiveIntegrity wrong = integrity;
  // Changing the last digit to one it is not guarantees a different hash of the same length.
  wrong.hash.back() = wrong.hash.back() == '0' ? '1' : '0';
  // The statement runs in a child process, so its death does not end the test. The message names
  // the expected hash first and the computed one second, and the pattern escapes the final dot.
  EXPECT_DEATH(
      ValidateIntegrity(data.data(), data.size(), wrong),
      "Integrity check failed for archive file: " + wrong.hash + " vs " + integrity.hash + "\\.");
  ArchiveIntegrity shorter = integrity;
  // With 63 digits in place of 64 the hash is a true prefix of the right one, so a comparison over
  // the shorter length would wrongly accept it.
  shorter.hash.pop_back();
  EXPECT_DEATH(ValidateIntegrity(data.data(), data.size(), shorter), "Integrity check failed");
  ArchiveIntegrity upper = integrity;
  // The comparison is exact, so the same digest in capital letters is a mismatch; hashes in a
  // header have to be lower case.
  for (char& c : upper.hash) {
    c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  }
  EXPECT_DEATH(ValidateIntegrity(data.data(), data.size(), upper), "Integrity check failed");
  ArchiveIntegrity unknown = integrity;
  // The hash still matches here, so it is the algorithm alone that stops the process.
  unknown.algorithm = static_cast<ArchiveIntegrity::Algorithm>(1);
  EXPECT_DEATH(ValidateIntegrity(data.data(), data.size(), unknown), "unknown algorithm");
}

}  // namespace
}  // namespace host
