// The content engine's own texts (labels it shows without a page of the host's), asked for
// by message number from the provider the host registers. Set the provider and read texts on
// the main thread; the provider stays registered until it is replaced.
#pragma once

#include <string>

#include "platform/tasks/callbacks/repeatable_callback.h"

namespace content {

using LocalizedTextProvider = tasks::RepeatableCallback<std::u16string(int message)>;

// Replaces the provider; an empty one unregisters it.
void SetLocalizedTextProvider(LocalizedTextProvider provider);

// The provider's text for `message`; empty while no provider is registered.
[[nodiscard]] std::u16string GetLocalizedText(int message);

}  // namespace content
