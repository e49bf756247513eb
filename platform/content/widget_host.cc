/*
 * Lists each host from construction to destruction; All returns a copy, so hosts created or
 * destroyed while a caller iterates don't disturb the iteration itself.
 */
#include "platform/content/widget_host.h"

#include <algorithm>

namespace content {
namespace {

std::vector<WidgetHost*>& Hosts() {
  static auto* const hosts = new std::vector<WidgetHost*>();
  return *hosts;
}

}  // namespace

WidgetHost::WidgetHost(RenderProcess* process, PageViewHost* view)
    : process_(process), view_(view) {
  Hosts().push_back(this);
}

WidgetHost::~WidgetHost() { std::erase(Hosts(), this); }

std::vector<WidgetHost*> WidgetHost::All() { return Hosts(); }

}  // namespace content
