// SecondaryViewsClient: the views layer's client that the application installs in the
// toolkit's secondary slot when it starts and removes once the engine's threads are gone
// (ui::ViewsClient). Main (user-interface) thread only.
#pragma once

#include "platform/ui/views/views_client.h"

namespace host {

class SecondaryViewsClient final : public ui::ViewsClient {};

}  // namespace host
