/*
 * Parses, escapes and unescapes URL text by calling liburiparser through function pointers. Parse,
 * Unescape and Escape get these from Library(), so the first call of any of them loads the
 * library. Parse copies each part into the Url before it frees the parser's own structures.
 */
#include "platform/tasks/formats/url.h"

#include <uriparser/Uri.h>

#include "platform/tasks/files/shared_library.h"
#include "platform/tasks/logging/log_message.h"
#include "platform/tasks/strings/ascii_case.h"

namespace tasks {

namespace {

// The URL parser's library, opened on the first use rather than linked: most processes never
// parse a URL. It stays loaded for the life of the process.
struct UriParser {
  decltype(&uriParseSingleUriExA) parse = nullptr;
  decltype(&uriFreeUriMembersA) free_members = nullptr;
  decltype(&uriUnescapeInPlaceExA) unescape_in_place = nullptr;
  decltype(&uriEscapeExA) escape = nullptr;
};

const UriParser& Library() {
  // The static is initialised once, even if several threads arrive together; the others wait for
  // it.
  static const UriParser parser = [] {
    SharedLibrary library("liburiparser.so.1");
    UriParser loaded;
    library.Resolve("uriParseSingleUriExA", &loaded.parse);
    library.Resolve("uriFreeUriMembersA", &loaded.free_members);
    library.Resolve("uriUnescapeInPlaceExA", &loaded.unescape_in_place);
    library.Resolve("uriEscapeExA", &loaded.escape);
    if (!library.ok()) TASKS_LOG(kFatal) << "URLs cannot be parsed without liburiparser.so.1";
    return loaded;
  }();
  return parser;
}

// afterLast points one past the final character. A part missing from the URL has null pointers, so
// it looks the same as an empty one.
std::string RangeText(const UriTextRangeA& range) {
  if (range.first == nullptr || range.afterLast == nullptr) return {};
  return std::string(range.first, static_cast<size_t>(range.afterLast - range.first));
}

}  // namespace

Url Url::Parse(std::string_view text) {
  Url url;
  url.spec_ = std::string(text);
  UriUriA parsed{};
  const char* error_position = nullptr;
  // The parsed ranges point into spec_, which must therefore stay unchanged until the parts are
  // copied.
  const char* begin = url.spec_.data();
  if (Library().parse(&parsed, begin, begin + url.spec_.size(), &error_position) != URI_SUCCESS) {
    // uriParseSingleUriExA frees its members itself when it fails, so nothing is left to release
    // here.
    return url;
  }
  url.scheme_ = ToLowerAscii(RangeText(parsed.scheme));
  url.host_ = RangeText(parsed.hostText);
  url.user_info_ = RangeText(parsed.userInfo);
  url.port_ = RangeText(parsed.portText);
  for (const UriPathSegmentA* segment = parsed.pathHead; segment != nullptr;
       segment = segment->next) {
    // The path /a/b%20c gives the segments "a" and "b%20c".
    url.path_segments_.push_back(RangeText(segment->text));
  }
  // Text such as a/b parses as a relative reference without a scheme, so the Url stays invalid
  // though its path segments are filled.
  url.valid_ = !url.scheme_.empty();
  Library().free_members(&parsed);
  return url;
}

std::string Url::Unescape(std::string_view text) {
  std::string result(text);
  // Decoding never lengthens the text, so it can be done in place. The returned end, unlike a
  // search for the NUL, keeps the bytes after a decoded %00.
  const char* end = Library().unescape_in_place(result.data(), URI_FALSE, URI_BR_DONT_TOUCH);
  result.resize(static_cast<size_t>(end - result.data()));
  return result;
}

std::string Url::Escape(std::string_view text) {
  // Every byte may need three characters, plus the terminating NUL.
  std::string escaped(3 * text.size() + 1, '\0');
  // The flags write a space as %20 rather than "+" and leave line breaks unnormalised: "a b" gets
  // a buffer of 10 characters, cut to the 5 of "a%20b".
  const char* end = Library().escape(text.data(), text.data() + text.size(), escaped.data(),
                                     URI_FALSE, URI_FALSE);
  escaped.resize(static_cast<size_t>(end - escaped.data()));
  return escaped;
}

}  // namespace tasks
