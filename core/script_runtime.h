// Operations on a runtime environment of the embedded runtime. Main thread, with the
// environment's isolate entered and locked.
#pragma once

namespace node {
class Environment;
}

namespace host {

// The event emitted on the runtime's process object once the main script's synchronous
// part has run.
inline constexpr char kLoadedEventName[] = "loaded";

// Runs the application's main script (the runtime's own start-up, with no start callback
// of ours), then emits the loaded event. False when the start-up threw or was stopped.
bool LoadScriptEnvironment(node::Environment* environment);

}  // namespace host
