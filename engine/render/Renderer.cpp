#include "engine/render/Renderer.h"

#include "engine/core/Engine.h"
#include "engine/platform/Platform.h"
#include "engine/render/Camera.h"
#include "engine/render/OverlayPass.h"
#include "engine/render/RenderWorld.h"
#include "engine/render/SceneDrawer.h"
#include "engine/render/WorldSignature.h"

#include <GLES3/gl3.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <fstream>
#include <stb_image_write.h>

namespace eng {

namespace {

// Meshes cache their world matrix per frame stamp; stamps are unique across renderers so
// two engines in one process never mistake each other's frames.
unsigned long long nextStamp() {
    // The first stamp handed out is 1, while a mesh starts with all bits set, so its first refresh
    // does not mistake itself for up to date.
    static std::atomic<unsigned long long> stamp{0};
    return ++stamp;
}

} // namespace

Renderer::Renderer(Platform& platform, Log& log)
    : platform_(&platform), platformLife_(platform.lifetime()), log_(log), scene_(log) {}

Renderer::~Renderer() {
    releaseGraphics();
}

void Renderer::releaseGraphics() {
    if (platformAlive() && platform_->hasGraphics() && platform_->ensureGraphics()) {
        if (drawer_)
            drawer_->release();
        keptPicture_ = false;
        scene_.releaseGraphics();
    }
    scene_.forget();
    // With the platform gone its context took every resource with it.
    drawer_.reset();
    drawerFailed_ = false;
    hasFrame_ = false;
    hasSignature_ = keptPicture_ = false;
}

void Renderer::render(Engine& engine) {
    lastEngine_ = &engine;
    stats_ = {};
    if (!platformAlive())
        return;
    if (platform_->headless() && !requested_)
        return;
    requested_ = false;
    if (adaptScale_)
        paceScale();
    drawFrame(engine);
}

void Renderer::paceScale() {
    const auto now = std::chrono::steady_clock::now();
    if (lastRender_ != std::chrono::steady_clock::time_point{})
        governor_.frame(std::chrono::duration<double>(now - lastRender_).count());
    lastRender_ = now;
    governor_.setFrameCap(platform_->frameRateCap());
    const float scale = governor_.scale();
    if (scale != loggedScale_) {
        log_.info("render: the world is drawn at " +
                  std::to_string(static_cast<int>(std::lround(scale * 100.0f))) +
                  "% to keep the frame rate");
        loggedScale_ = scale;
    }
}

float Renderer::currentScale() const {
    // The governor never goes above the player's scale (setRenderScale gives it the top).
    return adaptScale_ ? governor_.scale() : renderScale_;
}

void Renderer::setAdaptiveScale(bool on) {
    adaptScale_ = on;
    lastRender_ = {};
}

bool Renderer::drawFrame(Engine& engine) {
    if (!platformAlive() || !platform_->ensureGraphics()) {
        if (!reportedNoGraphics_) {
            reportedNoGraphics_ = true;
            log_.error("render: no graphics context; nothing is drawn");
        }
        return false;
    }
    if (!drawer_) {
        if (drawerFailed_)
            return false;
        drawer_ = std::make_unique<SceneDrawer>(log_);
        drawer_->textures().setAssetsDir(assetsDir_);
        drawer_->setShadowMapSize(shadowMapSize_);
        drawer_->setMergeStillScenery(mergeStill_);
        if (!drawer_->init()) {
            drawer_.reset();
            drawerFailed_ = true;
            return false;
        }
    }
    const int w = platform_->drawableWidth(), h = platform_->drawableHeight();
    stats_ = {};
    int sw = w, sh = h;
    if (const float scale = currentScale(); scale < 1.0f && w > 0 && h > 0) {
        sw = std::max(1, int(std::lround(float(w) * scale)));
        sh = std::max(1, int(std::lround(float(h) * scale)));
    }
    const unsigned long long stamp = nextStamp();
    const RenderWorld* world = engine.service<RenderWorld>();
    // A world that stayed the same for a few frames is likely to stay so (a menu over a still
    // backdrop, a level under its help card): its next picture goes into the scene
    // framebuffer, and frames after that show it again for the cost of a copy instead of
    // drawing the world. A single frame the same as the one before is only one without a
    // physics step, and keeps nothing.
    // Without kept pictures nothing reads the fingerprint, and it walks every mesh. A world
    // that has kept changing for a while (a level with its traffic) is fingerprinted on two
    // frames in a row out of every kProbeEvery only: the walk costs the browser's game thread
    // about a millisecond a frame, and a world that comes to rest is still found within a
    // few frames.
    ++frameCount_;
    const bool probe = keepStill_ && (changingFrames_ < kKeepForFrames ||
                                      frameCount_ % kProbeEvery < 2);
    const std::uint64_t signature =
        probe ? worldSignature(world, sw, sh, shadowMapSize_, stamp) : 0;
    const bool same = probe && hasSignature_ && signature == signature_ && !keepFailed_;
    signature_ = signature;
    hasSignature_ = probe;
    stillFrames_ = same ? stillFrames_ + 1 : 0;
    const bool still = keepStill_ && stillFrames_ >= kStillBeforeKeeping;
    const bool reuse = keepStill_ && same && keptPicture_ && scene_.madeAt(sw, sh);
    // A picture kept for a still spell is let go once the world has moved on for a while: the
    // framebuffer is as big as the screen.
    const bool scaled = sw != w || sh != h;
    changingFrames_ = same ? 0 : changingFrames_ + 1;
    if (!scaled && changingFrames_ > kKeepForFrames && scene_.made())
        releaseSceneTarget();
    const bool offscreen = (scaled || still || reuse) && ensureSceneTarget(sw, sh);
    if (!offscreen) {
        sw = w;
        sh = h;
    }
    if (reuse) {
        stats_ = keptStats_;
        stats_.reused = true;
    } else {
        drawer_->setTarget(offscreen ? scene_.framebuffer() : 0);
        drawer_->drawFrame(world, sw, sh, stamp, stats_);
        drawer_->setTarget(0);
        keptStats_ = stats_;
    }
    keptPicture_ = offscreen;
    if (offscreen)
        scene_.present(w, h);
    stats_.sceneWidth = sw;
    stats_.sceneHeight = sh;
    drawOverlays(engine, w, h);
    stats_.drawn = true;
    hasFrame_ = true;
    frameWidth_ = w;
    frameHeight_ = h;
    frameSwap_ = platform_->swapCount();
    return true;
}

void Renderer::drawOverlays(Engine& engine, int w, int h) {
    // A pass may add or remove passes while it draws; this frame keeps the list it began with.
    std::vector<OverlayPass*> passes = overlays_;
    for (OverlayPass* pass : passes) {
        // An earlier pass may have removed this one and destroyed it, so the pointer is compared
        // with the live list before it is followed.
        if (std::find(overlays_.begin(), overlays_.end(), pass) == overlays_.end())
            continue;
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        glViewport(0, 0, w, h);
        glDisable(GL_DEPTH_TEST);
        glDepthMask(GL_FALSE);
        glDisable(GL_CULL_FACE);
        glDisable(GL_SCISSOR_TEST);
        glDisable(GL_POLYGON_OFFSET_FILL);
        glEnable(GL_BLEND);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        glUseProgram(0);
        glBindVertexArray(0);
        glActiveTexture(GL_TEXTURE0);
        pass->drawOverlay(engine, w, h);
    }
    // Depth clears obey the write mask: left off, it would turn a later clear into nothing.
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
}

void Renderer::addOverlay(OverlayPass* pass) {
    if (pass && std::find(overlays_.begin(), overlays_.end(), pass) == overlays_.end())
        overlays_.push_back(pass);
}

void Renderer::removeOverlay(OverlayPass* pass) {
    overlays_.erase(std::remove(overlays_.begin(), overlays_.end(), pass), overlays_.end());
}

bool Renderer::screenshot(const std::string& pngPath) {
    if (!hasFrame_ || !platformAlive() || !platform_->ensureGraphics()) {
        log_.error("render: screenshot " + pngPath + ": no frame has been drawn");
        return false;
    }
    // After a swap the back buffer holds nothing we drew; draw the same frame once more.
    if (platform_->swapCount() != frameSwap_ && lastEngine_ && !drawFrame(*lastEngine_)) {
        log_.error("render: screenshot " + pngPath + ": the frame cannot be drawn again");
        return false;
    }
    const int w = frameWidth_, h = frameHeight_;
    std::vector<unsigned char> rgba(static_cast<std::size_t>(w) * h * 4);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    // GL reads bottom row first; a PNG starts at the top. Alpha is dropped: what the player
    // sees is opaque whatever the overlays wrote there.
    std::vector<unsigned char> rgb(static_cast<std::size_t>(w) * h * 3);
    for (int y = 0; y < h; ++y) {
        const unsigned char* src = &rgba[static_cast<std::size_t>(h - 1 - y) * w * 4];
        unsigned char* dst = &rgb[static_cast<std::size_t>(y) * w * 3];
        for (int x = 0; x < w; ++x) {
            dst[x * 3 + 0] = src[x * 4 + 0];
            dst[x * 3 + 1] = src[x * 4 + 1];
            dst[x * 3 + 2] = src[x * 4 + 2];
        }
    }
    // Encoded in memory and written here, so that a short write or a failed close (a full
    // disk) is seen: the encoder's own file writer does not check them.
    std::string png;
    const auto append = [](void* to, void* data, int size) {
        static_cast<std::string*>(to)->append(static_cast<const char*>(data), size);
    };
    if (!stbi_write_png_to_func(append, &png, w, h, 3, rgb.data(), w * 3)) {
        log_.error("render: cannot encode screenshot " + pngPath);
        return false;
    }
    std::ofstream out(pngPath, std::ios::binary | std::ios::trunc);
    out.write(png.data(), static_cast<std::streamsize>(png.size()));
    out.close();
    if (!out) {
        log_.error("render: cannot write screenshot " + pngPath);
        return false;
    }
    return true;
}

int Renderer::width() const {
    return platformAlive() ? platform_->drawableWidth() : 0;
}
int Renderer::height() const {
    return platformAlive() ? platform_->drawableHeight() : 0;
}

glm::vec3 Renderer::worldToScreen(const Camera& camera, const glm::vec3& world) const {
    return camera.worldToScreen(world, width(), height());
}

Ray Renderer::screenRay(const Camera& camera, const glm::vec2& pixel) const {
    return camera.screenRay(pixel, width(), height());
}

void Renderer::setAssetsDir(const std::string& dir) {
    assetsDir_ = dir;
    if (drawer_)
        drawer_->textures().setAssetsDir(dir);
}

void Renderer::setRenderScale(float scale) {
    renderScale_ = std::clamp(scale, 0.5f, 1.0f);
    governor_.setHighest(renderScale_);
}

bool Renderer::ensureSceneTarget(int width, int height) {
    if (scene_.ensure(width, height))
        return true;
    // Drawn at full size, straight to the screen, instead; said once, not every frame.
    log_.error("render: no offscreen framebuffer for the world; drawing it to the screen "
               "at full size");
    keptPicture_ = false;
    renderScale_ = 1.0f;
    adaptScale_ = false;
    keepFailed_ = true;
    return false;
}

void Renderer::releaseSceneTarget() {
    keptPicture_ = false;
    scene_.release();
}

void Renderer::setKeepStillPictures(bool on) {
    keepStill_ = on;
}

void Renderer::setMergeStillScenery(bool on) {
    mergeStill_ = on;
    if (drawer_)
        drawer_->setMergeStillScenery(on);
}

void Renderer::setShadowMapSize(int texels) {
    // Negative sizes become 0, which turns shadows off. The value is stored even without a drawer,
    // so one made later starts with it.
    shadowMapSize_ = std::clamp(texels, 0, 8192);
    if (drawer_)
        drawer_->setShadowMapSize(shadowMapSize_);
}

} // namespace eng
