/*
 * Picks one locale name, from the request or else the environment, and refills the shared resource
 * bundle with its pack and the data pack. The bundle is cleared first, so a repeated call does not
 * mix two languages.
 */
#include "core/locale_resources.h"

#include <unistd.h>

#include <array>
#include <cctype>
#include <cstdlib>

#include "platform/content/resources/resource_bundle.h"
#include "platform/tasks/logging/log_message.h"

namespace host {
namespace {

// "de_DE.UTF-8@euro" -> "de-DE"; empty for "C", "POSIX" and text that is no locale name.
std::string TagFromPosixLocale(std::string name) {
  // Cut before the comparison, so "C.UTF-8" also counts as "C" and yields no locale.
  name = name.substr(0, name.find_first_of(".@"));
  if (name.empty() || name == "C" || name == "POSIX") return std::string();
  for (char& c : name) {
    if (c == '_') c = '-';
    if (!std::isalnum(static_cast<unsigned char>(c)) && c != '-') return std::string();
  }
  return name;
}

tasks::FilePath ExecutableDirectory() {
  std::array<char, 4096> path{};
  const ssize_t length = ::readlink("/proc/self/exe", path.data(), path.size() - 1);
  if (length <= 0) return tasks::FilePath(".");
  // readlink writes no terminating zero, so the string is built from the returned length.
  return tasks::FilePath(std::string(path.data(), static_cast<size_t>(length))).DirName();
}

}  // namespace

std::string LoadLocaleResources(const std::string& requested) {
  return LoadLocaleResources(requested, ExecutableDirectory());
}

std::string LoadLocaleResources(const std::string& requested, const tasks::FilePath& directory) {
  std::string locale = TagFromPosixLocale(requested);
  for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    // Stops at the first usable name; a variable that is unset or gives no tag passes the choice
    // to the next.
    if (!locale.empty()) break;
    if (const char* value = std::getenv(variable)) locale = TagFromPosixLocale(value);
  }
  if (locale.empty()) locale = content::ResourceBundle::kFallbackLocale;
  content::ResourceBundle& bundle = content::ResourceBundle::Shared();
  bundle.Clear();
  const std::string loaded = bundle.LoadLocalePack(directory.Append(kLocalesFolderName), locale);
  static_cast<void>(bundle.AddDataPack(directory.Append(kDataPackFileName)));
  return loaded.empty() ? locale : loaded;
}

}  // namespace host
