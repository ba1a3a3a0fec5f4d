/*
 * Keeps one motion reading in a single slot, so a newer one overwrites a reading not yet taken.
 */
#include "engine/platform/PageMotion.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

namespace eng {

namespace {
float latest[3] = {0.0f, 0.0f, 0.0f};
bool fresh = false;
} // namespace

bool takePageMotion(float out[3]) {
    if (!fresh)
        return false;
    for (int i = 0; i < 3; ++i)
        out[i] = latest[i];
    // Without this reset, the event loop in Platform::beginFrame would never end.
    fresh = false;
    return true;
}

} // namespace eng

#ifdef __EMSCRIPTEN__
extern "C" EMSCRIPTEN_KEEPALIVE void ap_page_motion(float x, float y, float z) {
    eng::latest[0] = x;
    eng::latest[1] = y;
    eng::latest[2] = z;
    eng::fresh = true;
}
#endif
