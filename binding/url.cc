/*
 * Copies the text, parses that copy and keeps its scheme in lower case.
 */
#include "binding/url.h"

#include <uriparser/Uri.h>

#include <algorithm>
#include <cctype>

namespace host {

Url Url::Parse(std::string_view text) {
  Url url;
  url.spec_ = std::string(text);
  UriUriA parsed;
  const char* error_position = nullptr;
  const char* begin = url.spec_.data();
  if (uriParseSingleUriExA(&parsed, begin, begin + url.spec_.size(), &error_position) !=
      URI_SUCCESS) {
    return url;
  }
  // A relative reference such as "a/b" parses but has no scheme, so it stays invalid.
  if (parsed.scheme.first != nullptr && parsed.scheme.afterLast != parsed.scheme.first) {
    url.scheme_.assign(parsed.scheme.first, parsed.scheme.afterLast);
    // The unsigned parameter matters: std::tolower is undefined for negative values.
    std::transform(url.scheme_.begin(), url.scheme_.end(), url.scheme_.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    url.valid_ = true;
  }
  uriFreeUriMembersA(&parsed);
  return url;
}

}  // namespace host
