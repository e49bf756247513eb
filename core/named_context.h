// NamedContext: one named browsing context of the process (its name, whether it lives in
// memory only, and the content engine's context). Owned by NamedContextMap; main thread only.
#pragma once

#include <string>

#include "platform/content/pages/browsing_context.h"

namespace host {

// Whether a context keeps its data in memory only or on disk.
enum class ContextStorage { kOnDisk, kInMemory };

class NamedContext {
 public:
  NamedContext(std::string name, ContextStorage storage);
  NamedContext(const NamedContext&) = delete;
  NamedContext& operator=(const NamedContext&) = delete;
  ~NamedContext();

  [[nodiscard]] const std::string& name() const { return name_; }
  [[nodiscard]] bool in_memory() const { return storage_ == ContextStorage::kInMemory; }
  [[nodiscard]] content::BrowsingContext& browsing_context() { return browsing_context_; }

 private:
  const std::string name_;
  const ContextStorage storage_;
  content::BrowsingContext browsing_context_;
};

}  // namespace host
