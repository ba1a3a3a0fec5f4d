// RenderStats: what the last render() did, for tests and the benchmark. Draw calls count every
// draw the renderer issued (shadow map, sky, meshes); overlays draw on their own and are not
// counted. Mesh counts add up over the cameras that drew.
#pragma once

namespace eng {

struct RenderStats {
    bool drawn = false; // false when render() had nothing to do (headless, not asked)
    int drawCalls = 0;
    int shadowDrawCalls = 0;
    int cameras = 0;
    int meshesDrawn = 0;
    int meshesCulled = 0; // outside a camera's view
    int shadowCasters = 0;
    // The size the world was drawn at before it was stretched to the screen (render scale).
    int sceneWidth = 0;
    int sceneHeight = 0;
    // The world had not changed: the picture kept from an earlier frame was shown again, and
    // the counts above are that picture's.
    bool reused = false;
};

} // namespace eng
