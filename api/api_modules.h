// InstallApiModules: gives the built-in modules whose code lives in this layer their
// initialisers. Once, on the start-up thread, before the script runtime registers the
// built-in modules.
#pragma once

namespace host {

void InstallApiModules();

}  // namespace host
