// OverlayPass: something drawn over the 3D view after every camera (the interface canvases,
// full-screen ads). Passes draw in the order they were added, on the default framebuffer,
// with depth testing off and alpha blending on.
#pragma once

namespace eng {

class Engine;

class OverlayPass {
public:
    virtual ~OverlayPass() = default;
    virtual void drawOverlay(Engine& engine, int width, int height) = 0;
};

} // namespace eng
