// FrameLoop: the one place that decides when the game's frame runs. It calls `frame` once
// per display frame until it returns an exit code, then hands that code to `done`, which ends
// the run (the store closes there). On the desktop the frames run back to back (the window's
// vsync paces them) and runFrames returns the code. In a browser each frame runs from the
// page's animation-frame callback, so the page stays responsive between frames; runFrames
// returns at once and the code reaches `done`, then the page, after the last frame.
#pragma once

#include <functional>
#include <optional>

namespace eng {

using FrameStep = std::function<std::optional<int>()>;

int runFrames(FrameStep frame, std::function<void(int)> done);

// A run that ended before its first frame: tells the page too. Returns `code`.
int runEndedEarly(int code);

} // namespace eng
