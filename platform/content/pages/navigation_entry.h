// NavigationEntry: one entry of a page's history: its URL and its icon record (a validity
// flag and the icon image). UI thread only.
#pragma once

#include <string>

#include "platform/content/pages/icon_image.h"

namespace content {

struct IconRecord {
  bool valid = false;
  IconImage image;
};

struct NavigationEntry {
  std::string url;
  IconRecord icon;
};

}  // namespace content
