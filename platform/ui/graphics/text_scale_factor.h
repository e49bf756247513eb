// The factor by which the display's settings enlarge text, 1.0 unless the windowing code gives
// another. The toolkit does not read the desktop's own settings, so that text measures the
// same on every machine. Main (user-interface) thread only.
#pragma once

namespace ui {

// A factor that is not a finite positive number is ignored.
void SetTextScaleFactor(double factor);
[[nodiscard]] double GetTextScaleFactor();

}  // namespace ui
