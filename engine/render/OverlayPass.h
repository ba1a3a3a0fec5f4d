// OverlayPass: something drawn over the 3D view after every camera (the interface canvases,
// full-screen ads). Passes draw in the order they were added, on the default framebuffer,
// with depth testing off and alpha blending on.
// In detail, each pass starts from: viewport the whole drawable (width x height pixels),
// depth test and depth writes off, blending on with (SRC_ALPHA, ONE_MINUS_SRC_ALPHA), face
// culling, scissor and polygon offset off, no program or vertex array bound, texture unit 0
// active. A pass may change any of it: the renderer sets this state again before each pass.
#pragma once

namespace eng {

class Engine;

class OverlayPass {
public:
    virtual ~OverlayPass() = default;
    virtual void drawOverlay(Engine& engine, int width, int height) = 0;
};

} // namespace eng
