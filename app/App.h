// App: one run of the game from the command line. It boots in a fixed order (log level,
// platform, settings store, --set values, component types, services, scene loader, first
// scene), runs the frame loop until something ends the run, and then writes the screenshot
// and the state dump that were asked for.
//
// Exit codes: 0 a normal quit; 1 a scene failed to load (or an exit file could not be
// written); 2 a usage error or a bad input script, found before anything runs; 3 the input
// script failed (a wait timed out, a target was missing or ambiguous).
#pragma once

#include "app/Options.h"

namespace app {

int run(const Options& options);

} // namespace app
