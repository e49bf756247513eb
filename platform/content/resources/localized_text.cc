/*
 * Holds one process-wide provider, created on first use and never destroyed, so texts can still be
 * asked for while static objects are being destroyed.
 */
#include "platform/content/resources/localized_text.h"

namespace content {
namespace {

LocalizedTextProvider& Provider() {
  static auto* const provider = new LocalizedTextProvider();
  return *provider;
}

}  // namespace

void SetLocalizedTextProvider(LocalizedTextProvider provider) { Provider() = std::move(provider); }

std::u16string GetLocalizedText(int message) {
  const LocalizedTextProvider& provider = Provider();
  return provider ? provider.Run(message) : std::u16string();
}

}  // namespace content
