/*
 * Turns the application argument into an absolute script path or an error message. An existing
 * path that is not a directory is taken as the script itself; a directory is searched through its
 * package.json. File queries report through error codes, so a failed lookup becomes an
 * AppPathError.
 */
#include "app/app_path.h"

#include <fstream>
#include <nlohmann/json.hpp>
#include <system_error>

namespace host {

namespace fs = std::filesystem;

namespace {

AppPathError Error(const std::string& what) { return AppPathError{what}; }

// Reads "main" from package.json; an absent or unreadable field means index.js.
std::variant<std::string, AppPathError> MainFromPackage(const fs::path& dir) {
  const fs::path manifest = dir / "package.json";
  std::error_code ec;
  if (!fs::is_regular_file(manifest, ec)) return std::string("index.js");
  std::ifstream in(manifest);
  const nlohmann::json json = nlohmann::json::parse(in, nullptr, /*allow_exceptions=*/false);
  if (json.is_discarded() || !json.is_object())
    return Error("invalid package.json in application '" + dir.string() + "'");
  const auto main = json.find("main");
  if (main == json.end()) return std::string("index.js");
  // A "main" that is present must be a non-empty string; index.js stands in only when the manifest
  // or the field is absent.
  if (!main->is_string() || main->get<std::string>().empty())
    return Error("\"main\" of '" + manifest.string() + "' is not a file name");
  return main->get<std::string>();
}

}  // namespace

std::variant<fs::path, AppPathError> ResolveAppMainScript(const std::string& app) {
  std::error_code ec;
  // An empty name would otherwise stand for the current directory.
  const fs::path path = app.empty() ? fs::path() : fs::absolute(app, ec);
  // The order matters: ec still holds the result of fs::absolute until fs::exists overwrites it.
  if (path.empty() || ec || !fs::exists(path, ec))
    return Error("cannot find application '" + app + "'");
  if (!fs::is_directory(path, ec)) return path.lexically_normal();

  auto main = MainFromPackage(path);
  if (auto* error = std::get_if<AppPathError>(&main)) return *error;
  // For /srv/demo with main "./src" this gives /srv/demo/src, and /srv/demo/src/index.js if that
  // is a directory.
  fs::path script = (path / std::get<std::string>(main)).lexically_normal();
  if (fs::is_directory(script, ec)) script /= "index.js";
  if (!fs::is_regular_file(script, ec))
    return Error("application '" + app + "' has no main script (looked for '" + script.string() +
                 "')");
  return script;
}

}  // namespace host
