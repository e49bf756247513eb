#include "platform/content/file_url.h"

#include <uriparser/Uri.h>

#include <algorithm>
#include <cctype>
#include <utility>
#include <vector>

namespace content {
namespace {

class ParsedUri {
 public:
  ParsedUri() = default;
  ParsedUri(const ParsedUri&) = delete;
  ParsedUri& operator=(const ParsedUri&) = delete;
  // Members are freed only after a successful parse, as uriparser cleans up after a failed one
  // itself.
  ~ParsedUri() {
    if (parsed_) uriFreeUriMembersA(&uri_);
  }

  // The parsed ranges point into `text`, which the object keeps.
  [[nodiscard]] bool Parse(std::string text) {
    text_ = std::move(text);
    const char* error_position = nullptr;
    parsed_ = uriParseSingleUriA(&uri_, text_.c_str(), &error_position) == URI_SUCCESS;
    return parsed_;
  }
  [[nodiscard]] const UriUriA& uri() const { return uri_; }

 private:
  std::string text_;
  UriUriA uri_{};
  bool parsed_ = false;
};

std::string_view RangeText(const UriTextRangeA& range) {
  if (range.first == nullptr || range.afterLast == nullptr) return {};
  return {range.first, static_cast<size_t>(range.afterLast - range.first)};
}

bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
  return std::ranges::equal(
      a, b, [](unsigned char x, unsigned char y) { return std::tolower(x) == std::tolower(y); });
}

}  // namespace

bool FileUrlToPath(std::string_view url, tasks::FilePath* path) {
  // The parser gets a C string and would stop at a NUL, silently ignoring the rest of the URL.
  if (url.find('\0') != std::string_view::npos) return false;
  ParsedUri parsed;
  if (!parsed.Parse(std::string(url))) return false;
  const UriUriA& uri = parsed.uri();
  if (!EqualsIgnoringCase(RangeText(uri.scheme), "file")) return false;
  const std::string_view host = RangeText(uri.hostText);
  if (!host.empty() && !EqualsIgnoringCase(host, "localhost")) return false;
  if (!RangeText(uri.userInfo).empty() || !RangeText(uri.portText).empty()) return false;

  std::string result;
  for (const UriPathSegmentA* segment = uri.pathHead; segment != nullptr; segment = segment->next) {
    std::string text(RangeText(segment->text));
    const char* end = uriUnescapeInPlaceExA(text.data(), URI_FALSE, URI_BR_DONT_TOUCH);
    text.resize(static_cast<size_t>(end - text.data()));
    // Checked after decoding, so it catches "%2F" and "%00": "a%2Fb" is one segment and must not
    // turn into two path components.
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
    // The root component is skipped because each later component brings its own slash.
    if (component == "/") continue;
    // Every byte may need three characters, plus the terminating NUL.
    std::vector<char> escaped(3 * component.size() + 1);
    const char* end = uriEscapeExA(component.data(), component.data() + component.size(),
                                   escaped.data(), URI_FALSE, URI_FALSE);
    url += '/';
    url.append(escaped.data(), static_cast<size_t>(end - escaped.data()));
  }
  if (url.size() == 7) url += '/';
  return url;
}

}  // namespace content
