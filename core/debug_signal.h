// The debug signal, SIGUSR1, which a plain runtime answers by opening its debugger on
// 127.0.0.1:9229, where any local account could connect and run code in the application. Here
// it does nothing: the script environment does not own the runtime's inspector, so the runtime
// installs no handler of its own for it, and IgnoreDebugSignal keeps the signal's default action
// (ending the process) away. A script that listens for the signal itself
// (`process.on('SIGUSR1', ...)`) takes it over. Main thread, first thing in main.
#pragma once

namespace host {

// Also unblocks the signal, which the launcher holds from the process's start.
void IgnoreDebugSignal();

}  // namespace host
