// ResponseHeaders: the headers of one response, shared (std::shared_ptr) between the code
// that asks for a load, the loader that fills them and the client that receives them. Its own
// lock lets the holders use it from different threads.
#pragma once

#include <mutex>
#include <optional>
#include <string>
#include <string_view>

#include "platform/content/loading/header_list.h"

namespace content {

class ResponseHeaders {
 public:
  ResponseHeaders() = default;
  ResponseHeaders(const ResponseHeaders&) = delete;
  ResponseHeaders& operator=(const ResponseHeaders&) = delete;

  void SetHeader(std::string_view name, std::string_view value);
  [[nodiscard]] std::optional<std::string> GetHeader(std::string_view name) const;
  [[nodiscard]] HeaderList Snapshot() const;

 private:
  mutable std::mutex mutex_;
  HeaderList headers_;  // Guarded by mutex_.
};

}  // namespace content
