/*
 * Reads entries out of one archive file: an 8-byte size record, a header holding a JSON tree of
 * folders, files and links, then the contents. Init parses the header into header_, and without it
 * the lookups return false. GetNode and GetFilesNode walk paths, calling each other where a link
 * stands in for a folder and sharing one count of links left. FillFileInfo turns a file's node
 * into a checked position, from which CopyFileOut makes a temporary copy that external_files_
 * keeps for later calls.
 */
#include "common/archive/archive.h"

#include <cerrno>
#include <cstring>
#include <limits>
#include <utility>

#include "common/archive/archive_format.h"
#include "platform/tasks/files/file_error.h"
#include "platform/tasks/formats/json_reader.h"
#include "platform/tasks/formats/pickle_reader.h"
#include "platform/tasks/logging/log_message.h"
#include "platform/tasks/memory/slim_lock_guard.h"
#include "platform/tasks/pool/scoped_allow_blocking.h"
#include "platform/tasks/strings/number_parsing.h"

namespace host {

namespace {

// Links met during one lookup; a cycle or a longer chain fails the lookup.
constexpr int kMaxLinks = 40;

constexpr size_t kSizePickleLength = 8;

bool IsSeparator(char c) { return c == '/' || c == '\\'; }

// Names that could climb out of a folder, or that no path on disk can hold.
bool IsUsableName(std::string_view name) {
  return name != "." && name != ".." && name.find('\0') == std::string_view::npos;
}

// GetNode splits paths at separators, so an entry named "a/b" could not be reached: the lookup
// would seek "b" inside "a".
bool IsListableName(std::string_view name) {
  return IsUsableName(name) && name.find_first_of("/\\") == std::string_view::npos;
}

// The reason for a short read: the system's error, or the file simply ending early.
std::string ShortReadText() { return errno != 0 ? std::strerror(errno) : "file too short"; }

}  // namespace

Archive::Archive(tasks::FilePath path) : path_(std::move(path)) {
  const tasks::ScopedAllowBlocking allow_blocking;
  file_ = tasks::File(path_, tasks::File::kOpen | tasks::File::kRead);
  fd_ = file_.GetPlatformFile();
}

Archive::~Archive() {
  const tasks::ScopedAllowBlocking allow_blocking;
  file_.Close();
  fd_ = -1;
  external_files_.clear();
  header_.reset();
}

bool Archive::Init() {
  if (initialized_) {
    return header_ != nullptr;
  }
  // Set before the steps that can fail, so a failed Init is not tried again: later calls return
  // false because header_ stayed null.
  initialized_ = true;
  if (!file_.IsValid()) {
    if (file_.error() != tasks::FileError::kNotFound) {
      TASKS_LOG(kWarning) << "Opening " << path_.value() << ": "
                          << tasks::FileErrorText(file_.error());
    }
    return false;
  }
  const tasks::ScopedAllowBlocking allow_blocking;
  const int64_t length = file_.GetLength();
  file_length_ = length > 0 ? static_cast<uint64_t>(length) : 0;

  char size_bytes[kSizePickleLength];
  // Cleared so that ShortReadText can tell a system error from an early end of file; its text is
  // taken before logging, which could change errno.
  errno = 0;
  if (file_.ReadAtCurrentPos(size_bytes, sizeof(size_bytes)) !=
      static_cast<int64_t>(sizeof(size_bytes))) {
    const std::string reason = ShortReadText();
    TASKS_LOG(kError) << "Failed to read header size from " << path_.value() << ": " << reason;
    return false;
  }
  uint32_t header_size = 0;
  tasks::PickleReader size_reader(std::string_view(size_bytes, sizeof(size_bytes)));
  if (!size_reader.ReadUInt32(&header_size)) {
    TASKS_LOG(kError) << "Failed to parse header size from " << path_.value();
    return false;
  }
  // Checked against the file before anything is allocated, so a hostile size cannot ask for
  // gigabytes.
  const uint64_t available =
      file_length_ > kSizePickleLength ? file_length_ - kSizePickleLength : 0;
  if (header_size > available) {
    TASKS_LOG(kError) << "Failed to read header from " << path_.value() << ": header size "
                      << header_size << " is past the end of the file";
    return false;
  }
  std::string header_bytes(header_size, '\0');
  errno = 0;
  if (file_.ReadAtCurrentPos(header_bytes.data(), header_bytes.size()) !=
      static_cast<int64_t>(header_size)) {
    const std::string reason = ShortReadText();
    TASKS_LOG(kError) << "Failed to read header from " << path_.value() << ": " << reason;
    return false;
  }
  std::string_view header_text;
  tasks::PickleReader header_reader(header_bytes);
  if (!header_reader.ReadStringView(&header_text)) {
    TASKS_LOG(kError) << "Failed to parse header from " << path_.value();
    return false;
  }
  std::optional<tasks::Value> header = tasks::ReadJson(header_text, tasks::kJsonMaxDepth);
  if (!header || !header->is_dictionary()) {
    TASKS_LOG(kError) << "Failed to parse header";
    return false;
  }
  // Entry offsets count from here: a 100-byte header puts the data at 108. header_ is set last,
  // since the other methods take a non-null header_ to mean that data_start_ is ready.
  data_start_ = uint64_t{header_size} + kSizePickleLength;
  header_ = std::make_unique<tasks::Value>(std::move(*header));
  return true;
}

// Walks the path from the root, one component at a time. A link in last place is returned as the
// link node itself; GetFilesNode resolves those before it. With "a" linking to "b/c", the path
// "a/x" first makes real_path "a", then the link's own lookup resets it to "b/c", and it ends as
// "b/c/x". Needs header_ to be set.
bool Archive::GetNode(std::string_view path, int* links_left, const Dictionary** node,
                      std::string* real_path) const {
  const Dictionary* root = header_->GetIfDictionary();
  const Dictionary* current = root;
  if (real_path) {
    real_path->clear();
  }
  for (;;) {
    size_t separator = 0;
    bool has_nul = false;
    while (separator < path.size() && !IsSeparator(path[separator])) {
      has_nul = has_nul || path[separator] == '\0';
      ++separator;
    }
    const std::string_view component = path.substr(0, separator);
    // An empty component goes back to the root: "" and "/" give the root, and "/a" the same node
    // as "a".
    if (component.empty()) {
      current = root;
      if (real_path) {
        real_path->clear();
      }
    } else {
      const Dictionary* files = nullptr;
      if (has_nul || component == "." || component == ".." ||
          !GetFilesNode(current, links_left, &files, real_path)) {
        return false;
      }
      current = files->FindDictionary(component);
      if (current == nullptr) {
        return false;
      }
      if (real_path) {
        if (!real_path->empty()) {
          real_path->push_back('/');
        }
        real_path->append(component);
      }
    }
    if (separator == path.size()) {
      break;
    }
    path.remove_prefix(separator + 1);
  }
  *node = current;
  return true;
}

// Finds the entries of a folder node, or of the folder a link names. The link's text is looked up
// from the archive's root, not from the folder that holds the link.
bool Archive::GetFilesNode(const Dictionary* node, int* links_left, const Dictionary** files,
                           std::string* real_path) const {
  if (const std::string* link = node->FindString(kArchiveLinkKey)) {
    // Counting down before the lookup is what ends a cycle, because GetNode may come back here for
    // links inside the target. With 40 to start from, the 41st link fails.
    if (--*links_left < 0 || !GetNode(*link, links_left, &node, real_path)) {
      return false;
    }
  }
  *files = node->FindDictionary(kArchiveFilesKey);
  return *files != nullptr;
}

bool Archive::FillFileInfo(const Dictionary& node, ArchiveFileInfo* info) const {
  const std::optional<int> size = node.FindInt(kArchiveSizeKey);
  if (!size || *size < 0) {
    return false;
  }
  info->size = static_cast<uint32_t>(*size);
  // An unpacked entry's contents lie outside the archive, so no offset is needed or read.
  if (node.FindBool(kArchiveUnpackedKey) == true) {
    info->unpacked = true;
    return true;
  }
  const std::string* offset_text = node.FindString(kArchiveOffsetKey);
  uint64_t offset = 0;
  if (offset_text == nullptr || !tasks::StringToUint64(*offset_text, &offset)) {
    return false;
  }
  // The contents must lie inside the file's data area: no wrap-around into the header, no
  // read past the end.
  if (offset > std::numeric_limits<uint64_t>::max() - data_start_ ||
      offset + data_start_ > file_length_ || info->size > file_length_ - (offset + data_start_)) {
    return false;
  }
  // Now a position in the whole file: offset "20" with data_start_ at 108 gives 128, and 50 bytes
  // there need a file of at least 178.
  info->offset = offset + data_start_;
  if (const std::optional<bool> executable = node.FindBool(kArchiveExecutableKey)) {
    info->executable = *executable;
  }
  return true;
}

// Unlike GetNode, this also follows a link in last place, repeating until the node is no link.
// real_path, when given, ends as the path of that final target.
bool Archive::GetFileInfoAt(std::string_view path, int* links_left, ArchiveFileInfo* info,
                            std::string* real_path) const {
  const Dictionary* node = nullptr;
  if (!GetNode(path, links_left, &node, real_path)) {
    return false;
  }
  if (const std::string* link = node->FindString(kArchiveLinkKey)) {
    return --*links_left >= 0 && GetFileInfoAt(*link, links_left, info, real_path);
  }
  return FillFileInfo(*node, info);
}

bool Archive::GetFileInfo(const tasks::FilePath& path, ArchiveFileInfo* info) const {
  if (!header_) {
    return false;
  }
  int links_left = kMaxLinks;
  return GetFileInfoAt(path.value(), &links_left, info, nullptr);
}

const Archive::Dictionary* Archive::FindNode(const tasks::FilePath& path, int* links_left) const {
  *links_left = kMaxLinks;
  const Dictionary* node = nullptr;
  if (!header_ || !GetNode(path.value(), links_left, &node, nullptr)) {
    return nullptr;
  }
  return node;
}

// Describes the node itself, so a link in last place is reported as a link whatever it points to.
// Fields that do not apply keep the caller's values, so pass a fresh ArchiveStats.
bool Archive::Stat(const tasks::FilePath& path, ArchiveStats* stats) const {
  int links_left = 0;
  const Dictionary* node = FindNode(path, &links_left);
  if (node == nullptr) {
    return false;
  }
  if (node->Find(kArchiveLinkKey) != nullptr) {
    stats->is_file = false;
    stats->is_link = true;
    return true;
  }
  if (node->Find(kArchiveFilesKey) != nullptr) {
    stats->is_file = false;
    stats->is_directory = true;
    return true;
  }
  return FillFileInfo(*node, stats);
}

// Appends bare names, without the folder's path, and does not clear `files` first. A link to a
// folder lists that folder; a file gives false.
bool Archive::Readdir(const tasks::FilePath& path, std::vector<tasks::FilePath>* files) const {
  int links_left = 0;
  const Dictionary* node = FindNode(path, &links_left);
  const Dictionary* entries = nullptr;
  if (node == nullptr || !GetFilesNode(node, &links_left, &entries, nullptr)) {
    return false;
  }
  for (const auto& [name, child] : *entries) {
    // A name that no lookup would find is not offered either.
    if (IsListableName(name)) {
      files->emplace_back(name);
    }
  }
  return true;
}

bool Archive::Realpath(const tasks::FilePath& path, tasks::FilePath* realpath) const {
  int links_left = 0;
  const Dictionary* node = FindNode(path, &links_left);
  if (node == nullptr) {
    return false;
  }
  // One step only: a link gives its text as the header has it, even if that names another link.
  const std::string* link = node->FindString(kArchiveLinkKey);
  *realpath = link ? tasks::FilePath(*link) : path;
  return true;
}

bool Archive::CopyFileOut(const tasks::FilePath& path, tasks::FilePath* out) {
  // Held through the copying too, so that of two threads asking for the same path the second finds
  // the first one's copy.
  const tasks::SlimLockGuard hold(external_files_lock_);
  if (!header_) {
    return false;
  }
  if (const auto found = external_files_.find(path.value()); found != external_files_.end()) {
    *out = found->second->path();
    return true;
  }
  ArchiveFileInfo info;
  int links_left = kMaxLinks;
  std::string real_path;
  if (!GetFileInfoAt(path.value(), &links_left, &info, &real_path)) {
    return false;
  }
  if (info.unpacked) {
    // The target's own path, so that a file reached through a link is read where it lies.
    *out = path_.AddExtension(kArchiveUnpackedExtension).Append(real_path);
    return true;
  }
  auto temporary = std::make_unique<ScopedTemporaryFile>();
  if (!temporary->InitFromFile(file_, path.Extension(), info.offset, info.size, info.integrity)) {
    return false;
  }
  *out = temporary->path();
  // Keyed by the path as asked, so a file also reached through a link gets a second copy. `out` is
  // filled before this line because the move empties `temporary`.
  external_files_.emplace(path.value(), std::move(temporary));
  return true;
}

}  // namespace host
