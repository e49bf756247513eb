// The toolkit's default font as the loaded locale pack describes it: the size in pixels and
// the user-interface font families and scale, enlarged as the display's settings ask. The
// services object installs both in the toolkit's font list at the toolkit stage; the toolkit
// calls them on the main thread whenever it makes a default font, so they read the locale
// pack loaded at that time.
#pragma once

namespace ui {
struct DefaultFontDescription;
}

namespace host {

// The toolkit's default font size in pixels, from the locale's texts; -1 (the toolkit's own
// size) when they give no number.
[[nodiscard]] int DefaultFontSizeFromResources();

// The locale's own user-interface font, where its pack names one, enlarged as the display's
// settings ask.
void AdjustDefaultFont(ui::DefaultFontDescription* font);

}  // namespace host
