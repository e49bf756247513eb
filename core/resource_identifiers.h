// Identifiers of the host's resources in its resource packs (app/resources/*.manifest).
#pragma once

#include <cstdint>

namespace host {

// Texts of the locale packs.
inline constexpr uint32_t kLoadingLabelResource = 240;
inline constexpr uint32_t kNotRespondingLabelResource = 241;
inline constexpr uint32_t kDefaultFontSizeResource = 242;
// Optional: the user-interface font's family list and its scale in percent, for locales whose
// script the default font does not suit.
inline constexpr uint32_t kUserInterfaceFontFamiliesResource = 243;
inline constexpr uint32_t kUserInterfaceFontScaleResource = 244;

// Bytes of the data pack: the accessibility diagnostics page.
inline constexpr uint32_t kAccessibilityPageDocumentResource = 11500;
inline constexpr uint32_t kAccessibilityPageStyleResource = 11501;
inline constexpr uint32_t kAccessibilityPageScriptResource = 11502;

}  // namespace host
