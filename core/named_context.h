// NamedContext: one named browsing context of the process (its name, whether it lives in
// memory only, and the content engine's context). Owned by NamedContextMap; main thread only.
#pragma once

#include <string>

#include "platform/content/browsing_context.h"

namespace host {

class NamedContext {
 public:
  NamedContext(std::string name, bool in_memory);
  NamedContext(const NamedContext&) = delete;
  NamedContext& operator=(const NamedContext&) = delete;
  ~NamedContext();

  [[nodiscard]] const std::string& name() const { return name_; }
  [[nodiscard]] bool in_memory() const { return in_memory_; }
  [[nodiscard]] content::BrowsingContext& browsing_context() { return browsing_context_; }

 private:
  const std::string name_;
  const bool in_memory_;
  content::BrowsingContext browsing_context_;
};

}  // namespace host
