// Whether the system has asked the process to end (SIGTERM, SIGINT). The event layer turns
// those signals into a quit event only when events are pumped, which a long piece of work
// between two frames (a scene load) never does; it can ask here instead and stop. Watching
// chains to whatever handler was there, so the quit event still comes as well.
#pragma once

namespace eng {

// Installs the watch; call after the event layer has set up its own handlers. Idempotent.
void watchTermination();
bool terminationRequested();

} // namespace eng
