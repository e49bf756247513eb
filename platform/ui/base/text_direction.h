// TextDirection: which way the user interface's text runs, and so which edge is a line's
// start. A plain value; any thread.
#pragma once

namespace ui {

enum class TextDirection { kLeftToRight, kRightToLeft };

}  // namespace ui
