/*
 * Answers a web page's questions about the running game through two exported C functions. Both
 * work on the engine registered by setPageProbe, and the position query also needs the script
 * host, which turns an object into a screen point. Outside the web build only an empty
 * setPageProbe remains, so callers need no condition of their own.
 */
#include "app/PageProbe.h"

#ifdef __EMSCRIPTEN__
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Platform.h"
#include "game/ads/OpenLink.h"
#include "tools/InputScript.h"
#include "tools/ScriptHost.h"

#include <emscripten.h>
#include <nlohmann/json.hpp>

#include <string>
#endif

namespace app {

#ifndef __EMSCRIPTEN__

void setPageProbe(eng::Engine*, tools::ScriptHost*) {}

#else

namespace {
// Borrowed pointers: whoever set them must clear them before the engine or host is destroyed.
eng::Engine* probedEngine = nullptr;
tools::ScriptHost* probedHost = nullptr;
// Keeps the text alive after the call returns; the pointer given to the page is good until the
// next probe.
std::string answer;

std::string probe(const std::string& path) {
    if (!probedEngine || !probedHost)
        return R"({"error":"the game is not running"})";
    std::string why;
    eng::GameObject* object = tools::findScriptTarget(*probedEngine, path, why);
    if (!object)
        return nlohmann::json{{"error", why}}.dump();
    const eng::Transform& t = object->transform();
    const glm::vec3 p = t.position();
    const glm::quat q = t.localRotation();
    nlohmann::json out;
    out["position"] = {p.x, p.y, p.z};
    out["rotation"] = {q.w, q.x, q.y, q.z};
    glm::vec2 at;
    eng::Platform* platform = probedEngine->service<eng::Platform>();
    // An object without a screen point still gets its position and rotation; only the screen entry
    // is left out.
    if (platform && probedHost->screenCentre(*object, at, why)) {
        // Drawable pixels from the bottom left to the page's CSS pixels from the top left.
        const float ratio = platform->pixelRatio() > 0.0f ? platform->pixelRatio() : 1.0f;
        // With a ratio of 2 and a drawable height of 1440, a centre at y 1240 becomes (1440 -
        // 1240) / 2 = 100.
        out["screen"] = {at.x / ratio, (float(platform->drawableHeight()) - at.y) / ratio};
    }
    return out.dump();
}
} // namespace

void setPageProbe(eng::Engine* engine, tools::ScriptHost* host) {
    probedEngine = engine;
    probedHost = host;
}

const char* probeAnswer(const char* path) {
    answer = probe(path ? path : "");
    return answer.c_str();
}

int openLinkAnswer(const char* url) {
    if (!probedEngine || !url)
        return 0;
    return game::openLink(*probedEngine, url) ? 1 : 0;
}

#endif

} // namespace app

#ifdef __EMSCRIPTEN__
// C linkage keeps the name unmangled, and KEEPALIVE stops the linker dropping a function only the
// page calls.
extern "C" EMSCRIPTEN_KEEPALIVE const char* ap_probe(const char* path) {
    return app::probeAnswer(path);
}

extern "C" EMSCRIPTEN_KEEPALIVE int ap_open_link(const char* url) {
    return app::openLinkAnswer(url);
}
#endif
