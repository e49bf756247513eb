// EndProcess: how the host's main ends the process once the content engine's main has returned
// and with it every stage of the shutdown (the exit event, the preferences written, the threads
// of ours joined). Main thread, last thing in main.
//
// It joins the script engine's worker threads, puts the standard streams back as the runtime
// found them (a terminal left in raw mode, descriptors left non-blocking), flushes the C streams
// (the log file among them) and ends the process without the exit handlers and destructors of
// the libraries: those only free memory that the process gives back as a whole, and they took
// longer than all the rest of the exit. The sanitizer build checks for leaks first, as it would
// have in those exit handlers.
#pragma once

namespace host {

[[noreturn]] void EndProcess(int exit_code);

}  // namespace host
