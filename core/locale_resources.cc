#include "core/locale_resources.h"

#include <cctype>
#include <cstdlib>

namespace host {
namespace {

// "de_DE.UTF-8@euro" -> "de-DE"; empty for "C", "POSIX" and text that is no locale name.
std::string TagFromPosixLocale(std::string name) {
  name = name.substr(0, name.find_first_of(".@"));
  if (name.empty() || name == "C" || name == "POSIX") return std::string();
  for (char& c : name) {
    if (c == '_') c = '-';
    if (!std::isalnum(static_cast<unsigned char>(c)) && c != '-') return std::string();
  }
  return name;
}

}  // namespace

std::string LoadLocaleResources(const std::string& requested) {
  std::string locale = TagFromPosixLocale(requested);
  for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    if (!locale.empty()) break;
    if (const char* value = std::getenv(variable)) locale = TagFromPosixLocale(value);
  }
  return locale.empty() ? "en-US" : locale;
}

}  // namespace host
