// PrimaryViewsClient: the views layer's client that the application installs in the toolkit's
// primary slot when it starts and keeps until it goes (ui::ViewsClient). Main
// (user-interface) thread only.
#pragma once

#include "platform/ui/views/views_client.h"

namespace host {

class PrimaryViewsClient final : public ui::ViewsClient {};

}  // namespace host
