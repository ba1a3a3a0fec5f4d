/*
 * Passes the URL to the platform service and returns its result, or logs a warning and returns
 * false without one.
 */
#include "game/ads/OpenLink.h"

#include "engine/core/Engine.h"
#include "engine/platform/Platform.h"

namespace game {

bool openLink(eng::Engine& engine, const std::string& url) {
    if (auto* platform = engine.service<eng::Platform>())
        return platform->openUrl(url, engine.log());
    engine.log().warning("open url: no platform to open " + url);
    return false;
}

} // namespace game
