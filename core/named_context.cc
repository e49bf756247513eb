/*
 * Stores a context's name and in-memory flag, both fixed from construction on.
 */
#include "core/named_context.h"

namespace host {

NamedContext::NamedContext(std::string name, bool in_memory)
    : name_(std::move(name)), in_memory_(in_memory) {}

NamedContext::~NamedContext() = default;

}  // namespace host
