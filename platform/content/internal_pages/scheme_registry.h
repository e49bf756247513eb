// SchemeRegistry: the URL schemes the content engine treats specially. An internal scheme is
// one whose pages may be internal pages with their controllers; a page of any other scheme
// never gets one, whatever its host is called. Schemes are registered on the main thread
// before the threads start, and read on the main thread afterwards.
#pragma once

#include <set>
#include <string>
#include <string_view>

namespace content {

class SchemeRegistry {
 public:
  SchemeRegistry(const SchemeRegistry&) = delete;
  SchemeRegistry& operator=(const SchemeRegistry&) = delete;

  [[nodiscard]] static SchemeRegistry& Get();

  // `scheme` in lower case, without the colon.
  void RegisterInternalScheme(std::string_view scheme);
  [[nodiscard]] bool IsInternalScheme(std::string_view scheme) const;

 private:
  SchemeRegistry() = default;

  std::set<std::string, std::less<>> internal_schemes_;
};

}  // namespace content
