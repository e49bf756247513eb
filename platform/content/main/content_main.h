// ContentMain: the content engine's main for the main process. On the calling thread, which
// becomes the main thread: it builds the main message loop, asks the delegate for the main
// parts, calls their stages in order, starts its own threads between the thread stages, runs
// the main loop until its quit closure runs, then the shutdown stages; it joins its threads,
// deletes the parts and returns the process's result code.
#pragma once

#include "platform/content/main/main_delegate.h"
#include "platform/content/main/main_parameters.h"

namespace content {

// The thread identifier of the engine's I/O thread; 0 is the main thread.
inline constexpr int kIoThreadIdentifier = 1;

[[nodiscard]] int ContentMain(const MainParameters& parameters, MainDelegate& delegate);

// The result code that ContentMain will return. Main thread, while ContentMain runs.
void SetResultCode(int code);

}  // namespace content
