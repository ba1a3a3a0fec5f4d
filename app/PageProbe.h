// PageProbe: lets a browser test ask the running game where an object is, so that it can
// press the on-screen controls with real touch events and see the car move. In the web build
// the page calls ap_probe(path), which answers with JSON: "screen" (the object's centre in
// CSS pixels from the top left, for interface objects), "position" (world) and "rotation"
// (local, w x y z), or "error". ap_open_link(url) hands a link to the game's own link opener,
// as a tapped ad or button would, so that a test sees the allow-list refuse what it must
// (1 opened, 0 refused). Nothing of it exists in the desktop build.
#pragma once

namespace eng {
class Engine;
}
namespace tools {
class ScriptHost;
}

namespace app {

// The run the probe answers for; null when it is over.
void setPageProbe(eng::Engine* engine, tools::ScriptHost* host);

} // namespace app
