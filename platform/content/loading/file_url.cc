#include "platform/content/loading/file_url.h"

#include <utility>

#include "platform/tasks/formats/url.h"
#include "platform/tasks/strings/ascii_case.h"

namespace content {

bool FileUrlToPath(std::string_view url, tasks::FilePath* path) {
  if (url.find('\0') != std::string_view::npos) return false;
  const tasks::Url parsed = tasks::Url::Parse(url);
  if (parsed.scheme() != "file") return false;
  if (!parsed.host().empty() && !tasks::EqualsIgnoringAsciiCase(parsed.host(), "localhost"))
    return false;
  if (!parsed.user_info().empty() || !parsed.port().empty()) return false;

  std::string result;
  for (const std::string& segment : parsed.path_segments()) {
    const std::string text = tasks::Url::Unescape(segment);
    if (text.find('\0') != std::string::npos || text.find('/') != std::string::npos) {
      return false;
    }
    result += '/';
    result += text;
  }
  *path = result.empty() ? tasks::FilePath("/") : tasks::FilePath(std::move(result));
  return true;
}

std::string FilePathToFileUrl(const tasks::FilePath& path) {
  std::string url = "file://";
  for (const std::string& component : path.GetComponents()) {
    if (component == "/") continue;
    url += '/';
    url += tasks::Url::Escape(component);
  }
  if (url.size() == 7) url += '/';
  return url;
}

}  // namespace content
