#include "app/app_path.h"

#include <nlohmann/json.hpp>
#include <optional>

#include "platform/tasks/files/file_system.h"

namespace host {

using tasks::FilePath;

namespace {

AppPathError Error(const std::string& what) { return AppPathError{what}; }

// Reads "main" from package.json; an absent or unreadable field means index.js.
std::variant<std::string, AppPathError> MainFromPackage(const FilePath& dir) {
  const FilePath manifest = dir.Append("package.json");
  if (!tasks::RegularFileExists(manifest)) return std::string("index.js");
  // A file that cannot be read leaves the text empty, which is invalid.
  std::string text;
  static_cast<void>(tasks::ReadFileToString(manifest, &text));
  const nlohmann::json json = nlohmann::json::parse(text, nullptr, /*allow_exceptions=*/false);
  if (json.is_discarded() || !json.is_object())
    return Error("invalid package.json in application '" + dir.value() + "'");
  const auto main = json.find("main");
  if (main == json.end()) return std::string("index.js");
  if (!main->is_string() || main->get<std::string>().empty())
    return Error("\"main\" of '" + manifest.value() + "' is not a file name");
  return main->get<std::string>();
}

}  // namespace

std::variant<FilePath, AppPathError> ResolveAppMainScript(const std::string& app) {
  // Empty for an empty name, which would otherwise stand for the current directory.
  const std::optional<FilePath> path = tasks::JoinToCurrentDirectory(FilePath(app));
  if (!path || !tasks::PathExists(*path)) return Error("cannot find application '" + app + "'");
  if (!tasks::DirectoryExists(*path)) return path->LexicallyNormal();

  auto main = MainFromPackage(*path);
  if (auto* error = std::get_if<AppPathError>(&main)) return *error;
  const FilePath named(std::get<std::string>(main));
  FilePath script = (named.IsAbsolute() ? named : path->Append(named)).LexicallyNormal();
  if (tasks::DirectoryExists(script)) script = script.Append("index.js");
  if (!tasks::RegularFileExists(script))
    return Error("application '" + app + "' has no main script (looked for '" + script.value() +
                 "')");
  return script;
}

}  // namespace host
