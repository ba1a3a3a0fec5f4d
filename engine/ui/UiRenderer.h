// UiRenderer: the interface's OverlayPass. Each drawOverlay lays the canvases out for the
// size it is given, builds one mesh of every visible Image and Text, and draws it from one
// vertex buffer with a draw call per texture or program change. GL objects are made on the
// first draw (the renderer calls passes with the context current), each program on the first
// draw that needs it, and freed by releaseGraphics(), or at destruction while the platform
// that owns the context lives.
#pragma once

#include "engine/render/OverlayPass.h"
#include "engine/ui/UiMesh.h"

#include <map>
#include <memory>

namespace eng {

class UiSystem;

class UiRenderer : public OverlayPass {
  public:
    explicit UiRenderer(UiSystem& ui);
    ~UiRenderer() override;
    UiRenderer(const UiRenderer&) = delete;
    UiRenderer& operator=(const UiRenderer&) = delete;

    void drawOverlay(Engine& engine, int width, int height) override;
    // The context the GL objects belong to; without it they are left to die with it.
    void setContextLifetime(std::weak_ptr<const void> life) {
        life_ = std::move(life);
        hasLife_ = true;
    }
    void releaseGraphics();

    // What the last frame drew.
    const UiMesh& lastMesh() const { return mesh_; }
    int lastDrawCalls() const { return drawCalls_; }

  private:
    struct Gl;
    void ensureGl();

    UiSystem& ui_;
    UiMesh mesh_;
    std::unique_ptr<Gl> gl_;
    std::weak_ptr<const void> life_;
    bool hasLife_ = false;
    int drawCalls_ = 0;
};

} // namespace eng
