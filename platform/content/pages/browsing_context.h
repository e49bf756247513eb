// BrowsingContext: the content engine's per-profile context to which pages, render processes
// and data sources belong. It owns the data sources added to it, one per host; a later source
// for the same host replaces the earlier one; and its manager, made when first asked for.
// UI thread only.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "platform/content/pages/browsing_context_manager.h"
#include "platform/content/pages/data_source.h"

namespace content {

class BrowsingContext {
 public:
  BrowsingContext() = default;
  BrowsingContext(const BrowsingContext&) = delete;
  BrowsingContext& operator=(const BrowsingContext&) = delete;

  void AddDataSource(std::unique_ptr<DataSource> source);
  // The source for `host`, or null.
  [[nodiscard]] DataSource* FindDataSource(std::string_view host) const;

  // Made on the first call.
  [[nodiscard]] BrowsingContextManager* GetManager();
  // Null while nobody has asked for the manager.
  [[nodiscard]] BrowsingContextManager* manager() const { return manager_.get(); }

 private:
  std::map<std::string, std::unique_ptr<DataSource>, std::less<>> data_sources_;
  std::unique_ptr<BrowsingContextManager> manager_;
};

}  // namespace content
