/*
 * Keeps each override in a function-local static and returns a reference, so callers read and
 * write the same string.
 */
#include "core/application_overrides.h"

namespace host {

std::string& ApplicationNameOverride() {
  static auto* const name = new std::string();
  return *name;
}

std::string& ApplicationVersionOverride() {
  static auto* const version = new std::string();
  return *version;
}

}  // namespace host
