// Url: a URL parsed from text (RFC 3986). An invalid text gives an invalid Url that keeps the
// text; a valid one also needs a scheme. A plain value; any thread.
#pragma once

#include <string>
#include <string_view>

namespace host {

class Url {
 public:
  Url() = default;
  [[nodiscard]] static Url Parse(std::string_view text);

  [[nodiscard]] bool is_valid() const { return valid_; }
  // The text it was parsed from.
  [[nodiscard]] const std::string& spec() const { return spec_; }
  // Lower-case scheme without the colon; empty for an invalid Url.
  [[nodiscard]] const std::string& scheme() const { return scheme_; }

 private:
  std::string spec_;
  std::string scheme_;
  bool valid_ = false;
};

}  // namespace host
