// DataSource: the provider of one internal page host's resources. A request for a path first
// meets the request filter, when one is set and accepts the path; otherwise a path added with
// AddResourcePath gives its resource from the shared resource bundle, the empty path gives the
// default resource, and any other path is not found. Added to a BrowsingContext, which keeps
// it. UI thread only; a request completes before StartDataRequest returns unless the filter
// keeps the callback.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/tasks/callbacks/repeatable_callback.h"
#include "platform/tasks/callbacks/run_once_callback.h"
#include "platform/tasks/memory/shared_bytes.h"

namespace content {

class BrowsingContext;

// Null bytes: not found.
using DataCallback = tasks::RunOnceCallback<void(std::shared_ptr<const tasks::SharedBytes>)>;
using ShouldHandleRequest = tasks::RepeatableCallback<bool(const std::string& path)>;
using HandleRequest =
    tasks::RepeatableCallback<void(const std::string& path, DataCallback callback)>;

class DataSource {
 public:
  explicit DataSource(std::string host) : host_(std::move(host)) {}
  DataSource(const DataSource&) = delete;
  DataSource& operator=(const DataSource&) = delete;

  // Gives `source` to `context`, which keeps it.
  static void Add(BrowsingContext* context, std::unique_ptr<DataSource> source);

  // The page's documents may not be shown inside another page's frame.
  void DenyFraming() { deny_framing_ = true; }
  void AddResourcePath(std::string_view path, uint32_t resource);
  void SetDefaultResource(uint32_t resource) { default_resource_ = resource; }
  void SetRequestFilter(ShouldHandleRequest should_handle, HandleRequest handle);

  // `path` is the URL's path without its leading "/", with any query.
  void StartDataRequest(const std::string& path, DataCallback callback) const;
  // From the path's extension: HTML, CSS, script or JSON.
  [[nodiscard]] static std::string GetMimeType(std::string_view path);

  [[nodiscard]] const std::string& host() const { return host_; }
  [[nodiscard]] bool deny_framing() const { return deny_framing_; }

 private:
  const std::string host_;
  bool deny_framing_ = false;
  std::map<std::string, uint32_t, std::less<>> resource_paths_;
  std::optional<uint32_t> default_resource_;
  ShouldHandleRequest should_handle_;
  HandleRequest handle_;
};

}  // namespace content
