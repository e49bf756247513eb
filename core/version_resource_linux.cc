/*
 * Copies the build's name and version macros into the caller's strings, replacing their contents.
 */
#include "core/version_resource.h"

namespace host {

void ReadVersionResourceName(std::string& name) { name = APPHOST_PRODUCT_NAME; }

void ReadVersionResourceVersion(std::string& version) {
  version = APPHOST_PRODUCT_VERSION;
  if (version.empty()) version = "0.0.0";
}

}  // namespace host
