// Url: a URL parsed from text (RFC 3986) with the platform's URL parser. An invalid text gives
// an invalid Url that keeps the text; a valid one also needs a scheme. The parts are kept as
// they stand in the text (still escaped); Unescape and Escape convert one part. A plain value;
// any thread.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace tasks {

class Url {
 public:
  Url() = default;
  [[nodiscard]] static Url Parse(std::string_view text);

  // Percent escapes decoded (a "+" stays); every byte is kept, a NUL byte too.
  [[nodiscard]] static std::string Unescape(std::string_view text);
  // Escaped where a path segment of a URL needs it.
  [[nodiscard]] static std::string Escape(std::string_view text);

  [[nodiscard]] bool is_valid() const { return valid_; }
  // The text it was parsed from.
  [[nodiscard]] const std::string& spec() const { return spec_; }
  // Lower-case scheme without the colon; empty for an invalid Url.
  [[nodiscard]] const std::string& scheme() const { return scheme_; }
  [[nodiscard]] const std::string& host() const { return host_; }
  [[nodiscard]] const std::string& user_info() const { return user_info_; }
  [[nodiscard]] const std::string& port() const { return port_; }
  [[nodiscard]] const std::vector<std::string>& path_segments() const { return path_segments_; }

 private:
  std::string spec_;
  std::string scheme_;
  std::string host_;
  std::string user_info_;
  std::string port_;
  std::vector<std::string> path_segments_;
  bool valid_ = false;
};

}  // namespace tasks
