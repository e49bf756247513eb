// NamedContext: one named browsing context of the process (its name, and whether it lives in
// memory only). Owned by NamedContextMap; main thread only.
#pragma once

#include <string>

namespace host {

class NamedContext {
 public:
  NamedContext(std::string name, bool in_memory);
  NamedContext(const NamedContext&) = delete;
  NamedContext& operator=(const NamedContext&) = delete;
  ~NamedContext();

  [[nodiscard]] const std::string& name() const { return name_; }
  [[nodiscard]] bool in_memory() const { return in_memory_; }

 private:
  const std::string name_;
  const bool in_memory_;
};

}  // namespace host
