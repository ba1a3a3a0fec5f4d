// StateDump: a snapshot of a running engine as JSON, for tests, bots and support: the scene,
// the clocks, every settings key with its type, every object active in the hierarchy (in
// scene order, parents first) with its path, tag, world position and rotation and, for a
// text element, the text it shows, and the kept log. The file is written whole or not at
// all, so a reader never sees half a dump.
#pragma once

#include <nlohmann/json.hpp>

#include <string>

namespace eng {
class Engine;
}

namespace tools {

// {"scene", "gameTime", "unscaledTime", "frame", "timeScale", "settings": {key: {"type",
// "value"}}, "objects": [{"path", "tag", "position": [x, y, z], "rotation": [x, y, z]
// (degrees, as scene files write them), "text"?}], "log": [{"level", "text", "count"?}],
// "focus"? (the path of the button the keyboard's and the pad's focus is on), "exitReason"?}.
// exitReason is left out when empty; a log line's count only when the line was written more than
// once.
nlohmann::ordered_json stateDump(eng::Engine& engine, const std::string& exitReason = {});

// Writes stateDump to FILE (through a temporary file beside it, then a rename). False, with
// the reason in WHY, when it cannot be written.
bool writeStateDump(eng::Engine& engine, const std::string& file, const std::string& exitReason,
                    std::string& why);

} // namespace tools
