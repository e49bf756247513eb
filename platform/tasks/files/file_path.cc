/*
 * Splits, joins and folds paths as plain text. DirName, BaseName and Append first drop trailing
 * separators through one shared rule, so "a/b" and "a/b/" act alike there. The prefix tests and
 * LexicallyNormal work on the list from GetComponents instead, which makes them compare whole
 * names rather than characters.
 */
#include "platform/tasks/files/file_path.h"

#include <algorithm>

namespace tasks {

namespace {

// Length of `path` without trailing separators, keeping a lone root separator.
size_t TrimmedLength(std::string_view path) {
  size_t length = path.size();
  // Stopping at length 1 turns "///" into "/" rather than into an empty path; "" stays at 0 and
  // the index is never reached.
  while (length > 1 && path[length - 1] == FilePath::kSeparator) {
    --length;
  }
  return length;
}

bool IsDotOrDotDot(std::string_view name) { return name == "." || name == ".."; }

}  // namespace

FilePath FilePath::DirName() const {
  const std::string_view path(path_.data(), TrimmedLength(path_));
  const size_t last = path.rfind(kSeparator);
  if (last == std::string_view::npos) {
    return FilePath(".");
  }
  if (last == 0) {
    return FilePath("/");
  }
  // The parent is trimmed again because separators may repeat: "a//b" splits at index 2, leaving
  // "a/", which becomes "a".
  const std::string_view parent = path.substr(0, last);
  return FilePath(parent.substr(0, TrimmedLength(parent)));
}

FilePath FilePath::BaseName() const {
  const std::string_view path(path_.data(), TrimmedLength(path_));
  // Without this case the split below would cut after the root separator and return an empty name.
  if (path == "/") {
    return FilePath(path);
  }
  const size_t last = path.rfind(kSeparator);
  return FilePath(last == std::string_view::npos ? path : path.substr(last + 1));
}

std::string FilePath::Extension() const {
  const FilePath base = BaseName();
  // The search for a dot would otherwise report "." as the extension of both names.
  if (IsDotOrDotDot(base.path_)) {
    return {};
  }
  // A leading dot counts too: ".profile" is all extension, while "x.tar.gz" gives ".gz".
  const size_t dot = base.path_.rfind('.');
  return dot == std::string::npos ? std::string() : base.path_.substr(dot);
}

FilePath FilePath::AddExtension(std::string_view extension) const {
  if (extension.empty()) {
    return *this;
  }
  const FilePath base = BaseName();
  if (base.empty() || base.path_ == "/" || IsDotOrDotDot(base.path_)) {
    return FilePath();
  }
  // The base name is not empty here, so neither is the result, and back() is valid. Exactly one
  // dot ends up at the joint: "a." with ".js" drops one, "a" with "js" gains one.
  std::string result = StripTrailingSeparators().path_;
  if (extension.front() != '.' && result.back() != '.') {
    result.push_back('.');
  } else if (extension.front() == '.' && result.back() == '.') {
    extension.remove_prefix(1);
  }
  result.append(extension);
  return FilePath(std::move(result));
}

FilePath FilePath::Append(std::string_view component) const {
  if (component.empty()) {
    return *this;
  }
  if (path_.empty() || path_ == ".") {
    return FilePath(component);
  }
  // A leading separator in the component does not restart the path: "a" with "/b" gives "a/b".
  // Trimming keeps at least one character, so back() is valid, and "/" with "x" gives "/x".
  std::string result = StripTrailingSeparators().path_;
  if (result.back() != kSeparator && component.front() != kSeparator) {
    result.push_back(kSeparator);
  }
  result.append(component);
  return FilePath(std::move(result));
}

FilePath FilePath::StripTrailingSeparators() const {
  return FilePath(std::string_view(path_.data(), TrimmedLength(path_)));
}

std::vector<std::string> FilePath::GetComponents() const {
  std::vector<std::string> components;
  if (IsAbsolute()) {
    components.emplace_back(1, kSeparator);
  }
  size_t start = 0;
  while (start < path_.size()) {
    size_t end = path_.find(kSeparator, start);
    if (end == std::string::npos) {
      end = path_.size();
    }
    // A zero-length run comes from a leading or repeated separator, so "/a//b" yields "/", "a",
    // "b".
    if (end > start) {
      components.emplace_back(path_, start, end - start);
    }
    start = end + 1;
  }
  return components;
}

bool FilePath::IsParent(const FilePath& child) const {
  const std::vector<std::string> parent_components = GetComponents();
  const std::vector<std::string> child_components = child.GetComponents();
  // The size test must come first, since std::equal reads as many child components as the parent
  // has. Whole components are compared, so "/a/b" is no parent of "/a/bc"; ".." is not resolved,
  // so "a/../b" counts as below "a".
  return parent_components.size() < child_components.size() &&
         std::equal(parent_components.begin(), parent_components.end(), child_components.begin());
}

bool FilePath::AppendRelativePath(const FilePath& child, FilePath* path) const {
  const std::vector<std::string> parent_components = GetComponents();
  const std::vector<std::string> child_components = child.GetComponents();
  if (parent_components.size() >= child_components.size() ||
      !std::equal(parent_components.begin(), parent_components.end(), child_components.begin())) {
    return false;
  }
  // With this path "/a", child "/a/b/c" and `path` holding "x", the loop builds "x/b/c".
  FilePath result = *path;
  for (size_t i = parent_components.size(); i < child_components.size(); ++i) {
    result = result.Append(child_components[i]);
  }
  *path = std::move(result);
  return true;
}

bool FilePath::ReferencesParent() const {
  const std::vector<std::string> components = GetComponents();
  return std::find(components.begin(), components.end(), "..") != components.end();
}

FilePath FilePath::LexicallyNormal() const {
  if (path_.empty()) {
    return *this;
  }
  std::vector<std::string> components = GetComponents();
  const bool absolute = IsAbsolute();
  // Must be read from the unfolded form, because folding removes the evidence. A non-empty path
  // has at least one component, so back() is valid.
  const bool names_directory = path_.back() == kSeparator || IsDotOrDotDot(components.back());
  // These views point into `components`, which must stay unchanged until the result is built.
  std::vector<std::string_view> kept;
  for (size_t i = absolute ? 1 : 0; i < components.size(); ++i) {
    const std::string_view name = components[i];
    if (name == ".") {
      continue;
    }
    if (name == "..") {
      // Only a real name can be cancelled. A kept ".." stands for an unknown directory, so "../.."
      // keeps both.
      if (!kept.empty() && kept.back() != "..") {
        kept.pop_back();
        continue;
      }
      // Above the root is the root.
      if (absolute) {
        continue;
      }
    }
    kept.push_back(name);
  }
  std::string result = absolute ? std::string(1, kSeparator) : std::string();
  for (size_t i = 0; i < kept.size(); ++i) {
    if (i > 0) {
      result.push_back(kSeparator);
    }
    result.append(kept[i]);
  }
  if (kept.empty()) {
    return FilePath(absolute ? result : std::string("."));
  }
  // "a/b/.." folds to "a" and becomes "a/"; a final ".." already names a directory and gets no
  // separator.
  if (names_directory && kept.back() != "..") {
    result.push_back(kSeparator);
  }
  return FilePath(std::move(result));
}

}  // namespace tasks
