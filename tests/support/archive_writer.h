// ArchiveWriter: builds packed archive files for tests, fuzz seeds and benchmarks. Add
// entries by path ('/'-separated; parent directories appear as needed), then write the
// archive. Assemble() frames any header text and data area, for hostile fixtures. One owner;
// not thread-safe.
#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/tasks/files/file_path.h"

namespace host {

class ArchiveWriter {
 public:
  enum class Mode { kRegular, kExecutable };

  ArchiveWriter();

  // A file whose contents go into the archive's data area.
  void AddFile(std::string_view path, std::string contents, Mode mode = Mode::kRegular);
  // A file kept beside the archive, in its unpacked folder.
  void AddUnpackedFile(std::string_view path, std::string contents);
  void AddLink(std::string_view path, std::string_view target);
  void AddDirectory(std::string_view path);

  [[nodiscard]] std::string HeaderJson() const;
  // The whole archive file.
  [[nodiscard]] std::string Build() const;
  // Writes the archive and, beside it, the unpacked folder with the unpacked files.
  [[nodiscard]] bool WriteTo(const tasks::FilePath& archive_path) const;

  // An archive file made of `header_json` and `data`, framed as the format wants.
  [[nodiscard]] static std::string Assemble(std::string_view header_json, std::string_view data);

 private:
  // The node at `path`, made (as directories) where missing.
  nlohmann::json& NodeAt(std::string_view path);

  nlohmann::json header_;
  std::string data_;
  std::vector<std::pair<std::string, std::string>> unpacked_files_;
};

}  // namespace host
