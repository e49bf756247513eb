// The time from a frame's show request to the first picture of the popup: the frame's call on
// its driver remote (encoding, the channel, decoding, the page object's window, placement
// and the view's widget) until the popup widget's backing store is painted, or, for a page
// rendered offscreen, until its render view has composed the popup into a frame. Runs in the
// process's one script environment (tests/support/script_environment_process.h), on the main
// thread, which must have no MessageLoop of its own.
#pragma once

namespace host::bench {

struct ShowToFirstFrame {
  // Medians, in microseconds.
  double onscreen = 0;
  double offscreen = 0;
};

// `rows` lines, median of `rounds` shows; each round hides the popup again.
[[nodiscard]] ShowToFirstFrame MeasureShowToFirstFrame(int rows, int rounds);

}  // namespace host::bench
