#include "platform/content/pages/browsing_context.h"

namespace content {

void BrowsingContext::AddDataSource(std::unique_ptr<DataSource> source) {
  const std::string host = source->host();
  data_sources_[host] = std::move(source);
}

DataSource* BrowsingContext::FindDataSource(std::string_view host) const {
  const auto found = data_sources_.find(host);
  return found != data_sources_.end() ? found->second.get() : nullptr;
}

BrowsingContextManager* BrowsingContext::GetManager() {
  if (!manager_) manager_ = std::make_unique<BrowsingContextManager>();
  return manager_.get();
}

}  // namespace content
