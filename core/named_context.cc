#include "core/named_context.h"

namespace host {

NamedContext::NamedContext(std::string name, ContextStorage storage)
    : name_(std::move(name)), storage_(storage) {}

NamedContext::~NamedContext() = default;

}  // namespace host
