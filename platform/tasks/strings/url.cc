/*
 * Parses with uriparser, whose result holds ranges that point into the parsed text, and copies
 * each part out as a string before the parser's structure is freed. Unescape and Escape let the
 * library write into a string's buffer and then cut it to the returned end.
 */
#include "platform/tasks/strings/url.h"

#include <uriparser/Uri.h>

#include "platform/tasks/strings/ascii_case.h"

namespace tasks {

namespace {

std::string RangeText(const UriTextRangeA& range) {
  // An absent component has null pointers; it comes out as empty text, just like one that is
  // present but empty.
  if (range.first == nullptr || range.afterLast == nullptr) return {};
  return std::string(range.first, static_cast<size_t>(range.afterLast - range.first));
}

}  // namespace

Url Url::Parse(std::string_view text) {
  Url url;
  url.spec_ = std::string(text);
  UriUriA parsed{};
  const char* error_position = nullptr;
  // The parsed ranges point into this buffer, so spec_ must not change until they are copied.
  const char* begin = url.spec_.data();
  if (uriParseSingleUriExA(&parsed, begin, begin + url.spec_.size(), &error_position) !=
      URI_SUCCESS) {
    return url;
  }
  url.scheme_ = ToLowerAscii(RangeText(parsed.scheme));
  url.host_ = RangeText(parsed.hostText);
  url.user_info_ = RangeText(parsed.userInfo);
  url.port_ = RangeText(parsed.portText);
  for (const UriPathSegmentA* segment = parsed.pathHead; segment != nullptr;
       segment = segment->next) {
    url.path_segments_.push_back(RangeText(segment->text));
  }
  // A relative reference such as "a/b" parses and fills its path segments, but without a scheme it
  // is not valid.
  url.valid_ = !url.scheme_.empty();
  uriFreeUriMembersA(&parsed);
  return url;
}

std::string Url::Unescape(std::string_view text) {
  std::string result(text);
  // Unescaping never lengthens text ("%41" becomes "A"), so it can work in place; a '+' stays a
  // '+'.
  const char* end = uriUnescapeInPlaceExA(result.data(), URI_FALSE, URI_BR_DONT_TOUCH);
  result.resize(static_cast<size_t>(end - result.data()));
  return result;
}

std::string Url::Escape(std::string_view text) {
  // Every byte may need three characters, plus the terminating NUL.
  std::string escaped(3 * text.size() + 1, '\0');
  // Line breaks are not normalized: a lone "\n" would become "%0D%0A", six characters where the
  // buffer allows three per byte.
  const char* end =
      uriEscapeExA(text.data(), text.data() + text.size(), escaped.data(), URI_FALSE, URI_FALSE);
  escaped.resize(static_cast<size_t>(end - escaped.data()));
  return escaped;
}

}  // namespace tasks
