// FilePath: an immutable file-system path held as UTF-8 text with '/' separators. Every
// operation is pure text work; nothing here touches the disk. A value type, safe to use on any
// thread.
#pragma once

#include <compare>
#include <string>
#include <string_view>
#include <vector>

namespace tasks {

class FilePath {
 public:
  static constexpr char kSeparator = '/';

  FilePath() = default;
  explicit FilePath(std::string path) : path_(std::move(path)) {}
  explicit FilePath(std::string_view path) : path_(path) {}
  explicit FilePath(const char* path) : path_(path) {}

  [[nodiscard]] const std::string& value() const { return path_; }
  [[nodiscard]] bool empty() const { return path_.empty(); }
  [[nodiscard]] bool IsAbsolute() const { return !path_.empty() && path_[0] == kSeparator; }

  // The path without its last component: "a/b" -> "a", "a" -> ".", "/a" -> "/", "/" -> "/".
  [[nodiscard]] FilePath DirName() const;
  // The last component: "a/b/" -> "b", "/" -> "/", "" -> "".
  [[nodiscard]] FilePath BaseName() const;
  // The last component's text from its last dot on (".js"), or "" when it has none.
  [[nodiscard]] std::string Extension() const;
  // "a/b" + ".ext" (or "ext") -> "a/b.ext"; empty when the path has no name to extend.
  [[nodiscard]] FilePath AddExtension(std::string_view extension) const;
  // Joins with one separator; "." + "x" -> "x"; appending "" gives the path unchanged.
  [[nodiscard]] FilePath Append(std::string_view component) const;
  [[nodiscard]] FilePath Append(const FilePath& component) const { return Append(component.path_); }
  [[nodiscard]] FilePath StripTrailingSeparators() const;

  // The components, empty ones dropped; an absolute path starts with "/".
  [[nodiscard]] std::vector<std::string> GetComponents() const;
  // True when this path's components are a strict prefix of `child`'s.
  [[nodiscard]] bool IsParent(const FilePath& child) const;
  // Appends to `path` the components of `child` below this path; false (and `path` untouched)
  // when `child` is not below this path.
  [[nodiscard]] bool AppendRelativePath(const FilePath& child, FilePath* path) const;
  // True when any component is "..".
  [[nodiscard]] bool ReferencesParent() const;
  // "." and ".." folded and repeated separators merged, by text alone: "a/./b/../c" -> "a/c",
  // "/.." -> "/", "a/.." -> ".", "../a/.." -> "..". A path that names a directory by its form
  // (a trailing separator, or a last "." or "..") keeps a trailing separator: "a/b/." -> "a/b/".
  [[nodiscard]] FilePath LexicallyNormal() const;

  friend bool operator==(const FilePath&, const FilePath&) = default;
  friend std::strong_ordering operator<=>(const FilePath& a, const FilePath& b) {
    return a.path_ <=> b.path_;
  }

 private:
  std::string path_;
};

}  // namespace tasks
