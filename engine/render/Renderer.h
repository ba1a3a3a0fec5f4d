// Renderer: the system that draws the world. Each render() draws every enabled Camera on an
// active object, lower depth first, into the default framebuffer at the drawable size, then
// every OverlayPass in the order added (see OverlayPass.h for the GL state they get). In a
// window it draws every frame and the application swaps buffers; headless it draws only the
// frame after requestFrame(), so bots and tests run at CPU speed. GL resources are made on the
// first frame drawn and freed by releaseGraphics() or the destructor; no GL call happens
// without the platform's context current, nor after the platform is gone.
#pragma once

#include "engine/core/System.h"
#include "engine/render/Ray.h"
#include "engine/render/RenderStats.h"
#include "engine/render/ScaleGovernor.h"
#include "engine/render/SceneTarget.h"

#include <chrono>
#include <cstdint>
#include <glm/glm.hpp>
#include <memory>
#include <string>
#include <vector>

namespace eng {

class Camera;
class Engine;
class Log;
class OverlayPass;
class Platform;
class SceneDrawer;

// The browser build, whose software rasteriser and page differ from the desktop's window.
#ifdef __EMSCRIPTEN__
inline constexpr bool kInBrowser = true;
#else
inline constexpr bool kInBrowser = false;
#endif

class Renderer : public System {
public:
    // The platform must have, or be able to make, a GL context (see Platform::ensureGraphics);
    // without one render() logs once and draws nothing.
    Renderer(Platform& platform, Log& log);
    ~Renderer() override;
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    void render(Engine& engine) override;
    // Headless: the next render() draws. In a window every render() draws anyway.
    void requestFrame() { requested_ = true; }

    // Passes are not owned; remove one before it dies. Adding one twice adds it once.
    void addOverlay(OverlayPass* pass);
    void removeOverlay(OverlayPass* pass);

    // Writes the last drawn frame as a PNG (drawable size, top row first). When the window
    // has been swapped since, the frame is drawn again first. False, logged, when no frame
    // has been drawn or the file cannot be written.
    bool screenshot(const std::string& pngPath);

    const RenderStats& stats() const { return stats_; }
    // The drawable size in pixels: the canvas the interface lays itself out on.
    int width() const;
    int height() const;

    glm::vec3 worldToScreen(const Camera& camera, const glm::vec3& world) const;
    Ray screenRay(const Camera& camera, const glm::vec2& pixel) const;

    // Where texture paths are found (default "assets", relative to the working directory).
    void setAssetsDir(const std::string& dir);
    // Shadow map resolution in texels a side; 0 turns shadows off. Software GL pays for
    // every texel of the map each frame, and the default over a scene's shadow reach of
    // 120 m keeps a texel under 20 cm.
    static constexpr int kDefaultShadowMapSize = 768;
    void setShadowMapSize(int texels);
    int shadowMapSize() const { return shadowMapSize_; }
    // Still scenery drawn merged into a few pre-transformed draws (StillBatches). The browser's
    // software rasteriser pays 10-15 us for every instance, so there merging cut a level's GPU
    // time by a third; the desktop's instances cheaply, and merging only cost it memory (7-10
    // MB) and a little frame time, so it is on in the browser build only.
    static constexpr bool kMergeStillSceneryByDefault = kInBrowser;
    void setMergeStillScenery(bool on);
    // A world that stays the same for a few frames is drawn once more into a framebuffer and
    // then shown from it until it changes.
    static constexpr bool kKeepStillPicturesByDefault = true;
    void setKeepStillPictures(bool on);
    // The world is drawn at this fraction of the drawable size (0.5..1) and stretched to it;
    // the interface is always drawn at full size.
    void setRenderScale(float scale);
    float renderScale() const { return renderScale_; }
    // Whether the render scale also goes down by itself while frames come late, and back up
    // to the player's scale when they keep up (ScaleGovernor). A phone's browser cannot be
    // told how fast its GPU is; the desktop's window keeps the player's scale as it is.
    static constexpr bool kAdaptScaleByDefault = kInBrowser;
    void setAdaptiveScale(bool on);
    // The scale the world is drawn at now: the player's, or lower while the governor holds it
    // down.
    float currentScale() const;
    // Frees every GL resource now; the next drawn frame makes them again.
    void releaseGraphics();

private:
    bool platformAlive() const { return !platformLife_.expired(); }
    bool drawFrame(Engine& engine);
    void paceScale();
    void drawOverlays(Engine& engine, int width, int height);
    bool ensureSceneTarget(int width, int height);
    void releaseSceneTarget();

    Platform* platform_;
    std::weak_ptr<const void> platformLife_;
    Log& log_;
    std::unique_ptr<SceneDrawer> drawer_;
    bool mergeStill_ = kMergeStillSceneryByDefault;
    bool keepStill_ = kKeepStillPicturesByDefault;
    std::vector<OverlayPass*> overlays_;
    RenderStats stats_;
    Engine* lastEngine_ = nullptr;
    std::string assetsDir_ = "assets";
    int shadowMapSize_ = kDefaultShadowMapSize;
    float renderScale_ = 1.0f;
    bool adaptScale_ = kAdaptScaleByDefault;
    ScaleGovernor governor_;
    std::chrono::steady_clock::time_point lastRender_{};
    float loggedScale_ = 1.0f;
    // The world's framebuffer, when scaled or kept.
    SceneTarget scene_;
    int frameWidth_ = 0;
    int frameHeight_ = 0;
    unsigned long long frameSwap_ = 0;
    bool hasFrame_ = false;
    // The last frame's world signature, and whether the scene framebuffer holds its picture.
    std::uint64_t signature_ = 0;
    bool hasSignature_ = false;
    bool keptPicture_ = false;
    bool keepFailed_ = false; // no framebuffer could be made: the world is always drawn
    static constexpr int kStillBeforeKeeping = 3;
    static constexpr int kKeepForFrames = 60;
    int stillFrames_ = 0;    // in a row the same as the one before
    int changingFrames_ = 0; // since the world last stood still
    static constexpr unsigned kProbeEvery = 8;
    unsigned frameCount_ = 0;
    RenderStats keptStats_;
    bool requested_ = false;
    bool drawerFailed_ = false;
    bool reportedNoGraphics_ = false;
};

} // namespace eng
