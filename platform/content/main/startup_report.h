// The content engine's start-up report: once its threads run and the main loop is about to
// take over, it logs (at info level) how long the process took to get there. Main thread.
#pragma once

namespace content {

void ReportStartupComplete();

}  // namespace content
