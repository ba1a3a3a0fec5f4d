// What to do when the connection to the display dies under a running window (the X server is
// killed or the session ends). The windowing library treats that as fatal and ends the
// process from inside its own error path, so nothing of the run can be saved afterwards;
// the handler given here runs first, on that path, and must itself end the process (it may
// write files and log, but must not touch the window or GL). Where there is no such display
// connection (headless, other platforms) this does nothing and says so by returning false.
#pragma once

#include <functional>

namespace eng {

// Replaces any handler set before. True when it is watched.
bool onDisplayLost(std::function<void()> handler);

} // namespace eng
