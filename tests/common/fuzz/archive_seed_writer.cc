// Writes the fuzzer's seed archives into the folder named on the command line.
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "platform/tasks/files/file_path.h"
#include "platform/tasks/files/file_system.h"
#include "tests/support/archive_writer.h"

// The exit code tells the caller what happened: 2 for a wrong argument count, 1 for a failed
// write, 0 when the seeds are in the folder.
int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: archive_seed_writer <folder>\n");
    return 2;
  }
  const tasks::FilePath folder(argv[1]);
  std::vector<std::pair<std::string, std::string>> seeds;

  // Plain, executable, empty and unpacked files, a link to a file, a link to a folder and a folder
  // without files share one header, so one input reaches many kinds of entry.
  host::ArchiveWriter every_kind;
  every_kind.AddFile("index.js", "console.log(1)");
  every_kind.AddFile("bin/tool", "#!/bin/sh\n", host::ArchiveWriter::Mode::kExecutable);
  every_kind.AddFile("empty", "");
  every_kind.AddUnpackedFile("native/lib.so", "ELF");
  every_kind.AddLink("main.js", "index.js");
  every_kind.AddLink("tools", "bin");
  every_kind.AddDirectory("assets/img");
  seeds.emplace_back("every_kind", every_kind.Build());

  host::ArchiveWriter nested;
  nested.AddFile("a/b/c/d/e/f.txt", "deep");
  // The link leads back to its own ancestor, so a path such as a/b/up/b/up can grow without end.
  nested.AddLink("a/b/up", "a");
  seeds.emplace_back("nested", nested.Build());

  seeds.emplace_back("empty_header", host::ArchiveWriter::Assemble("{}", ""));
  // a and b link to each other, and c links to a path below itself: following c gives c/d, then
  // c/d/d and so on.
  seeds.emplace_back(
      "links", host::ArchiveWriter::Assemble(R"({"files":{"a":{"link":"b"},"b":{"link":"a"},)"
                                             R"("c":{"link":"c/d"},"f":{"size":2,"offset":"0"}}})",
                                             "xy"));
  seeds.emplace_back(
      "hostile_names",
      host::ArchiveWriter::Assemble(R"({"files":{"..":{"files":{"x":{"size":1,"unpacked":true}}},)"
                                    R"("a/b":{"size":1,"offset":"0"},"up":{"link":"../x"}}})",
                                    "z"));
  // The offset of w is the largest 64-bit unsigned value; adding its size 4 wraps to 3, which
  // looks like a place inside the file.
  seeds.emplace_back("bad_numbers",
                     host::ArchiveWriter::Assemble(
                         R"({"files":{"s":{"size":-1,"offset":"0"},"o":{"size":1,"offset":"+1"},)"
                         R"("w":{"size":4,"offset":"18446744073709551615"},)"
                         R"("b":{"size":3000000000,"offset":"0"}}})",
                         "data"));

  for (const auto& [name, bytes] : seeds) {
    if (!tasks::WriteFile(folder.Append(name), bytes)) {
      std::fprintf(stderr, "archive_seed_writer: cannot write %s\n", name.c_str());
      return 1;
    }
  }
  return 0;
}
