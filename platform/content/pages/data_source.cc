#include "platform/content/pages/data_source.h"

#include "platform/content/pages/browsing_context.h"
#include "platform/content/resources/resource_bundle.h"

namespace content {

void DataSource::Add(BrowsingContext* context, std::unique_ptr<DataSource> source) {
  context->AddDataSource(std::move(source));
}

void DataSource::AddResourcePath(std::string_view path, uint32_t resource) {
  resource_paths_[std::string(path)] = resource;
}

void DataSource::SetRequestFilter(ShouldHandleRequest should_handle, HandleRequest handle) {
  should_handle_ = std::move(should_handle);
  handle_ = std::move(handle);
}

void DataSource::StartDataRequest(const std::string& path, DataCallback callback) const {
  if (should_handle_ && handle_ && should_handle_.Run(path)) {
    handle_.Run(path, std::move(callback));
    return;
  }
  std::optional<uint32_t> resource;
  if (const auto found = resource_paths_.find(path); found != resource_paths_.end()) {
    resource = found->second;
  } else if (path.empty()) {
    resource = default_resource_;
  }
  if (!resource) {
    std::move(callback).Run(nullptr);
    return;
  }
  const std::string_view bytes = ResourceBundle::Shared().GetRawResource(*resource);
  std::move(callback).Run(tasks::SharedBytes::TakeString(std::string(bytes)));
}

std::string DataSource::GetMimeType(std::string_view path) {
  const std::string_view name = path.substr(0, path.find('?'));
  if (name.ends_with(".css")) return "text/css";
  if (name.ends_with(".js")) return "text/javascript";
  if (name.ends_with(".json")) return "application/json";
  return "text/html";
}

}  // namespace content
