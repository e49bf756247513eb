// HeaderList: HTTP headers as an ordered list of name and value texts; names compare without
// case, and setting a name replaces every earlier value. A plain copyable value, one thread.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace content {

class HeaderList {
 public:
  void SetHeader(std::string_view name, std::string_view value);
  void RemoveHeader(std::string_view name);
  [[nodiscard]] std::optional<std::string> GetHeader(std::string_view name) const;
  [[nodiscard]] const std::vector<std::pair<std::string, std::string>>& entries() const {
    return entries_;
  }

 private:
  std::vector<std::pair<std::string, std::string>> entries_;
};

}  // namespace content
