// archive_bench: reading from packed archives and opening them, each beside its baseline, in
// one table of ratios. Exit status 1 when a goal is missed. Add a comparison by measuring it
// in main() and adding a row to the table.
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "bench/archive/comparison_table.h"
#include "bench/archive/embedded_json_parse.h"
#include "bench/archive/loader_read.h"
#include "bench/support/paired_stats.h"
#include "common/archive/archive.h"
#include "common/archive/archive_cache.h"
#include "common/archive/read_file_through_archives.h"
#include "platform/content/loading/file_url.h"
#include "platform/tasks/files/file.h"
#include "platform/tasks/files/file_system.h"
#include "platform/tasks/files/temp_directory.h"
#include "tests/support/archive_writer.h"

namespace {

using tasks::FilePath;

constexpr size_t kLargeEntryBytes = size_t{64} << 20;
constexpr int kDirectories = 100;
constexpr int kFilesPerDirectory = 1000;
constexpr int kRuns = 9;
constexpr int kReadRuns = 15;

double Seconds(const std::function<void()>& work) {
  const auto start = std::chrono::steady_clock::now();
  work();
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

[[noreturn]] void Fail(const char* what) {
  std::fprintf(stderr, "archive_bench: %s\n", what);
  std::exit(2);
}

std::string EntryName(int directory, int file) {
  char name[32];
  std::snprintf(name, sizeof(name), "d%03d/file%04d.js", directory, file);
  return name;
}

}  // namespace

int main(int argc, char** argv) {
  static_cast<void>(argc);
  tasks::TempDirectory directory;
  if (!directory.Create()) {
    Fail("cannot make a temporary directory");
  }
  bench::ComparisonTable table;

  // A 64 MiB packed entry against the same bytes in a plain file, read whole into a buffer of
  // the entry's size.
  std::string large(kLargeEntryBytes, '\0');
  for (size_t i = 0; i < large.size(); ++i) {
    large[i] = static_cast<char>((i * 2654435761u) >> 13);
  }
  const FilePath large_archive = directory.path().Append("large.pack");
  const FilePath plain_file = directory.path().Append("large.bin");
  const FilePath large_entry = large_archive.Append("large.bin");
  host::ArchiveWriter large_writer;
  large_writer.AddFile("lead.txt", "a small file before the large one");
  large_writer.AddFile("large.bin", large);
  if (!large_writer.WriteTo(large_archive)) {
    Fail("cannot write the large archive");
  }
  // Copying from the page cache runs at very different speeds depending on where the bytes
  // sit within a page, so the plain file holds them at the same position within a page as the
  // archive does.
  const std::shared_ptr<host::Archive> large_opened = host::GetOrCreateArchive(large_archive);
  host::ArchiveFileInfo large_info;
  if (!large_opened || !large_opened->GetFileInfo(FilePath("large.bin"), &large_info)) {
    Fail("cannot look the large entry up");
  }
  const uint64_t plain_offset = large_info.offset % 4096;
  if (!tasks::WriteFile(plain_file, std::string(plain_offset, ' ') + large)) {
    Fail("cannot write the plain file");
  }
  std::vector<double> archive_reads;
  std::vector<double> plain_reads;
  // Each side keeps its buffer from run to run, so that page faults of fresh memory do not
  // drown the reads.
  std::string through_archive;
  std::string plain;
  const auto read_through_archive = [&] {
    return Seconds([&] {
      if (!host::ReadFileThroughArchives(large_entry, &through_archive)) {
        Fail("ReadFileThroughArchives failed");
      }
    });
  };
  const auto read_plain = [&] {
    return Seconds([&] {
      tasks::File file(plain_file, tasks::File::kOpen | tasks::File::kRead);
      plain.assign(kLargeEntryBytes, '\0');
      if (file.Read(plain_offset, plain.data(), plain.size()) !=
          static_cast<int64_t>(plain.size())) {
        Fail("plain read failed");
      }
    });
  };
  for (int run = 0; run <= kReadRuns; ++run) {
    // Taking turns at going first evens out what the allocator and page cache do to each.
    double archive_time = 0;
    double plain_time = 0;
    if (run % 2 == 0) {
      archive_time = read_through_archive();
      plain_time = read_plain();
    } else {
      plain_time = read_plain();
      archive_time = read_through_archive();
    }
    if (through_archive != large || plain != large) {
      Fail("read bytes differ");
    }
    // The first round only warms the page cache.
    if (run > 0) {
      archive_reads.push_back(archive_time);
      plain_reads.push_back(plain_time);
    }
  }
  table.Add("ReadFileThroughArchives, 64 MiB packed entry", ::bench::Median(archive_reads),
            "plain file read, same buffer size", ::bench::Median(plain_reads),
            bench::ComparisonTable::Goal::kThroughputAtLeast, 0.9);

  // The same entry through the archive loader, streamed into a pipe whose consumer on this
  // thread copies it into a buffer of the entry's size, against the plain read above.
  const std::string large_url = content::FilePathToFileUrl(large_entry);
  std::string through_loader(kLargeEntryBytes, '\0');
  const auto read_through_loader = [&] {
    const std::optional<double> seconds =
        bench::LoaderRead::Time(large_url, kLargeEntryBytes, &through_loader);
    if (!seconds) {
      Fail("the archive loader failed");
    }
    return *seconds;
  };
  std::vector<double> loader_reads;
  plain_reads.clear();
  for (int run = 0; run <= kReadRuns; ++run) {
    double loader_time = 0;
    double plain_time = 0;
    if (run % 2 == 0) {
      loader_time = read_through_loader();
      plain_time = read_plain();
    } else {
      plain_time = read_plain();
      loader_time = read_through_loader();
    }
    if (through_loader != large || plain != large) {
      Fail("bytes read through the loader differ");
    }
    if (run > 0) {
      loader_reads.push_back(loader_time);
      plain_reads.push_back(plain_time);
    }
  }
  table.Add("archive loader into a pipe consumer, 64 MiB packed entry",
            ::bench::Median(loader_reads), "plain file read, same buffer size",
            ::bench::Median(plain_reads), bench::ComparisonTable::Goal::kThroughputAtLeast, 0.9);

  // A header listing 100,000 files: opening it on a new path each time, against JSON.parse of
  // the same text, and then looking every file up.
  const FilePath many_archive = directory.path().Append("many.pack");
  const FilePath header_json = directory.path().Append("many.json");
  std::vector<FilePath> entries;
  {
    host::ArchiveWriter writer;
    for (int d = 0; d < kDirectories; ++d) {
      for (int f = 0; f < kFilesPerDirectory; ++f) {
        entries.emplace_back(EntryName(d, f));
        writer.AddFile(entries.back().value(), "x");
      }
    }
    if (!writer.WriteTo(many_archive) || !tasks::WriteFile(header_json, writer.HeaderJson())) {
      Fail("cannot write the many-file archive");
    }
  }
  std::vector<double> opens;
  std::shared_ptr<host::Archive> opened;
  for (int run = 0; run < kRuns; ++run) {
    // A new name for the same file, so that every open misses the cache.
    const FilePath alias = directory.path().Append("many" + std::to_string(run) + ".pack");
    if (::link(many_archive.value().c_str(), alias.value().c_str()) != 0) {
      Fail("cannot link the archive");
    }
    opens.push_back(Seconds([&] { opened = host::GetOrCreateArchive(alias); }));
    if (!opened) {
      Fail("GetOrCreateArchive failed");
    }
  }
  const double open_time = ::bench::Median(opens);

  std::vector<double> lookups;
  for (int run = 0; run < kRuns; ++run) {
    lookups.push_back(Seconds([&] {
      host::ArchiveFileInfo info;
      for (const FilePath& entry : entries) {
        if (!opened->GetFileInfo(entry, &info)) {
          Fail("GetFileInfo failed");
        }
      }
    }));
  }

  const std::optional<double> parse_time =
      bench::TimeEmbeddedJsonParse(argv[0], header_json.value(), kRuns);
  if (!parse_time) {
    Fail("the embedded runtime did not run JSON.parse");
  }
  table.Add("GetOrCreateArchive, 100,000-file header, new path", open_time,
            "JSON.parse of the header text, embedded runtime", *parse_time,
            bench::ComparisonTable::Goal::kTimeAtMost, 1.5);
  table.Add("100,000 GetFileInfo lookups", ::bench::Median(lookups), "opening that archive",
            open_time, bench::ComparisonTable::Goal::kTimeBelow, 1.0);

  return table.Print() ? 0 : 1;
}
