/*
 * Holds two process-wide slots as plain pointers that own nothing; the setters overwrite them, and
 * a client's destructor empties each slot that still names that client.
 */
#include "platform/ui/views/views_client.h"

namespace ui {
namespace {

ViewsClient* g_primary = nullptr;
ViewsClient* g_secondary = nullptr;

}  // namespace

ViewsClient::~ViewsClient() {
  if (g_primary == this) g_primary = nullptr;
  if (g_secondary == this) g_secondary = nullptr;
}

void SetPrimaryViewsClient(ViewsClient* client) { g_primary = client; }

ViewsClient* GetPrimaryViewsClient() { return g_primary; }

void SetSecondaryViewsClient(ViewsClient* client) { g_secondary = client; }

ViewsClient* GetSecondaryViewsClient() { return g_secondary; }

}  // namespace ui
