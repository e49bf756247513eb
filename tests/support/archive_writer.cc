#include "tests/support/archive_writer.h"

#include "common/archive/archive_format.h"
#include "platform/tasks/files/file_system.h"
#include "platform/tasks/formats/pickle.h"

namespace host {

ArchiveWriter::ArchiveWriter() {
  header_[std::string(kArchiveFilesKey)] = nlohmann::json::object();
}

nlohmann::json& ArchiveWriter::NodeAt(std::string_view path) {
  nlohmann::json* node = &header_;
  size_t start = 0;
  // For "a/b" the passes yield "a" and "b", then start is 4 and the loop ends. Empty names are
  // skipped, so "/a//b" leads to the same node and an empty path to the root.
  while (start <= path.size()) {
    size_t end = path.find('/', start);
    if (end == std::string_view::npos) {
      end = path.size();
    }
    const std::string name(path.substr(start, end - start));
    start = end + 1;
    if (name.empty()) {
      continue;
    }
    // Indexing creates what is missing, so parent directories need not be added first.
    nlohmann::json& files = (*node)[std::string(kArchiveFilesKey)];
    if (!files.is_object()) {
      files = nlohmann::json::object();
    }
    node = &files[name];
  }
  return *node;
}

void ArchiveWriter::AddFile(std::string_view path, std::string contents, Mode mode) {
  nlohmann::json& node = NodeAt(path);
  node = nlohmann::json::object();
  node[std::string(kArchiveSizeKey)] = contents.size();
  // The offset is the block's length before these bytes are appended, written as text: after a
  // first file of 5 bytes, the second gets "5".
  node[std::string(kArchiveOffsetKey)] = std::to_string(data_.size());
  if (mode == Mode::kExecutable) {
    node[std::string(kArchiveExecutableKey)] = true;
  }
  data_ += contents;
}

void ArchiveWriter::AddUnpackedFile(std::string_view path, std::string contents) {
  nlohmann::json& node = NodeAt(path);
  node = nlohmann::json::object();
  // The size is read before the contents are moved away below.
  node[std::string(kArchiveSizeKey)] = contents.size();
  node[std::string(kArchiveUnpackedKey)] = true;
  unpacked_files_.emplace_back(std::string(path), std::move(contents));
}

void ArchiveWriter::AddLink(std::string_view path, std::string_view target) {
  nlohmann::json& node = NodeAt(path);
  node = nlohmann::json::object();
  node[std::string(kArchiveLinkKey)] = std::string(target);
}

void ArchiveWriter::AddDirectory(std::string_view path) {
  nlohmann::json& node = NodeAt(path);
  // An existing directory is left alone, since replacing it would lose its entries.
  if (!node.is_object() || !node.contains(std::string(kArchiveFilesKey))) {
    node = nlohmann::json::object();
    node[std::string(kArchiveFilesKey)] = nlohmann::json::object();
  }
}

std::string ArchiveWriter::HeaderJson() const { return header_.dump(); }

std::string ArchiveWriter::Build() const { return Assemble(HeaderJson(), data_); }

bool ArchiveWriter::WriteTo(const tasks::FilePath& archive_path) const {
  // The archive goes first; a failure later on leaves the files already written in place.
  if (!tasks::WriteFile(archive_path, Build())) {
    return false;
  }
  const tasks::FilePath unpacked_folder = archive_path.AddExtension(kArchiveUnpackedExtension);
  for (const auto& [path, contents] : unpacked_files_) {
    const tasks::FilePath file = unpacked_folder.Append(path);
    if (!tasks::CreateDirectories(file.DirName()) || !tasks::WriteFile(file, contents)) {
      return false;
    }
  }
  return true;
}

std::string ArchiveWriter::Assemble(std::string_view header_json, std::string_view data) {
  tasks::Pickle header;
  if (!header.WriteString(header_json)) {
    return {};
  }
  tasks::Pickle size;
  // The header's length comes first, so a reader knows where the header ends and the data, from
  // which offsets count, begins.
  size.WriteUInt32(static_cast<uint32_t>(header.size()));
  return size.data() + header.data() + std::string(data);
}

}  // namespace host
