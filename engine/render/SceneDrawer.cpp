#include "engine/render/SceneDrawer.h"

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/DirectionalLight.h"
#include "engine/render/Frustum.h"
#include "engine/render/RenderStats.h"
#include "engine/render/RenderWorld.h"
#include "engine/render/Shaders.h"

#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

namespace eng {

namespace {

// Code that touches the shadow unit switches back to the albedo unit afterwards, so the batcher
// starts with that one active.
constexpr GLenum kAlbedoUnit = GL_TEXTURE0;
constexpr GLenum kShadowUnit = GL_TEXTURE1;
// Meshes whose bounding sphere covers less than this many pixels across are not drawn, and
// round ones below the second figure get the shadow pass's coarse mesh.
constexpr float kMinPixels = 1.0f;
constexpr float kCoarsePixels = 48.0f;

glm::vec3 rgb(const glm::vec4& c) {
    return glm::vec3(c);
}

// Our view matrix mirrors z (see Camera), so faces that wind counter-clockwise in the world
// arrive clockwise on screen.
void solidState() {
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_TRUE);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    glFrontFace(GL_CW);
    glDisable(GL_BLEND);
    glDisable(GL_POLYGON_OFFSET_FILL);
}

} // namespace

// The builds stop at the first failure, and release() then frees whatever was already made, so a
// false return leaves nothing for the caller to clean up.
bool SceneDrawer::init() {
    if (!lit_.build(log_) ||
        !depth_.build(shaders::kShadowVertex, shaders::kShadowFragment, "shadow", log_) ||
        !sky_.build(shaders::kSkyVertex, shaders::kSkyFragment, "sky", log_)) {
        release();
        return false;
    }
    depthViewProjection_ = depth_.uniform("uLightViewProjection");
    skyInverse_ = sky_.uniform("uInverseViewProjection");
    skyCamera_ = sky_.uniform("uCameraPosition");
    skyTop_ = sky_.uniform("uTop");
    skyHorizon_ = sky_.uniform("uHorizon");
    // No attributes are ever set on it here: drawSky() only needs a vertex array of its own, so
    // that no mesh's array is bound for its draw.
    glGenVertexArrays(1, &skyVertexArray_);
    return true;
}

void SceneDrawer::release() {
    lit_.release();
    depth_.release();
    sky_.release();
    if (skyVertexArray_)
        glDeleteVertexArrays(1, &skyVertexArray_);
    skyVertexArray_ = 0;
    bank_.release();
    textures_.release();
    shadowMap_.release();
    stills_.release();
}

void SceneDrawer::drawFrame(const RenderWorld* world, int width, int height,
                            unsigned long long stamp, RenderStats& stats) {
    glBindFramebuffer(GL_FRAMEBUFFER, target_);
    glDisable(GL_SCISSOR_TEST);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glDepthMask(GL_TRUE);
    cameras_.clear();
    if (world)
        cameras_.assign(world->cameras.begin(), world->cameras.end());
    if (cameras_.empty()) {
        // No view of the world (a menu over nothing): a defined picture for the overlays.
        glViewport(0, 0, width, height);
        glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
        return;
    }
    std::stable_sort(cameras_.begin(), cameras_.end(),
                     [](const Camera* a, const Camera* b) { return a->depth < b->depth; });
    settings_ = world->settings.empty() ? &defaults_ : world->settings.front();
    if (mergeStill_)
        stills_.update(*world, stamp, textures_, log_);
    else if (stills_.batchCount() > 0)
        stills_.release();

    Light light;
    if (!world->lights.empty()) {
        const DirectionalLight& sun = *world->lights.front();
        light.direction = sun.direction();
        light.color = rgb(sun.color) * std::max(sun.intensity, 0.0f);
        light.shadows = sun.shadows && sun.intensity > 0.0f && shadowMapSize_ > 0;
    }
    if (light.shadows) {
        // One shadow map a frame, spread around the camera the player looks through.
        const Camera* main = cameras_.front();
        for (const Camera* c : cameras_)
            if (c->gameObject().compareTag("MainCamera")) {
                main = c;
                break;
            }
        drawShadowMap(*world, *main, stamp, light, stats);
    }
    if (!light.shadows)
        shadowMap_.skipFrame();
    for (const Camera* camera : cameras_)
        drawCamera(*world, *camera, width, height, stamp, light, stats);
    stats.cameras = static_cast<int>(cameras_.size());
    glBindVertexArray(0);
}

void SceneDrawer::drawShadowMap(const RenderWorld& world, const Camera& camera,
                                unsigned long long stamp, Light& light, RenderStats& stats) {
    if (!shadowMap_.ensure(shadowMapSize_, log_)) {
        light.shadows = false;
        return;
    }
    const ShadowFit fit =
        fitShadow(camera, settings_->shadowDistance, light.direction, shadowMap_.size());
    Frustum box = Frustum::fromMatrix(fit.viewProjection);

    batcher_.clear(true);
    casters_.clear();
    const auto& meshes = world.meshes();
    int mergedCasters = 0;
    for (std::size_t slot = 0; slot < meshes.size(); ++slot) {
        MeshRenderer* m = meshes[slot];
        if (!m->castShadows || m->color.a < 0.5f)
            continue;
        const MeshRenderer::Drawable& d = m->refresh(stamp);
        if (d.valid && box.intersectsSphere(d.centre, d.radius)) {
            if (stills_.merged(slot))
                ++mergedCasters;
            else
                batcher_.add(*m, d, 0, 0.0f);
            casters_.emplace_back(m, d.centre);
        }
    }
    stats.shadowCasters = static_cast<int>(batcher_.size()) + mergedCasters;
    if (stats.shadowCasters == 0) {
        light.shadows = false;
        return;
    }

    // Left bound for sampling from the last frame, the map would be read and written at once
    // (a feedback loop to GL).
    glActiveTexture(kShadowUnit);
    glBindTexture(GL_TEXTURE_2D, 0);
    glActiveTexture(kAlbedoUnit);
    const ShadowMap::Layer& target = shadowMap_.beginFrame(fit);
    for (const auto& [mesh, centre] : casters_)
        shadowMap_.noteCaster(*mesh, centre);
    glBindFramebuffer(GL_FRAMEBUFFER, target.framebuffer);
    glViewport(0, 0, shadowMap_.size(), shadowMap_.size());
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_TRUE);
    glClear(GL_DEPTH_BUFFER_BIT);
    // Only faces turned away from the sun go in: closed shapes still cast whole, lit faces
    // never meet their own depth (no acne), and the ground plane, facing the sun, costs no
    // fill at all. The light's view is not mirrored, so the world winding holds here.
    glEnable(GL_CULL_FACE);
    glFrontFace(GL_CCW);
    glCullFace(GL_FRONT);
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(0.0f, ShadowMap::kDepthBias);
    // The merged casters go first; depth alone, the order leaves the map the same.
    glUseProgram(depth_.id());
    glUniformMatrix4fv(depthViewProjection_, 1, GL_FALSE, glm::value_ptr(fit.viewProjection));
    const int mergedCalls = stills_.drawDepth(box);
    batcher_.prepare(bank_);
    int calls = batcher_.drawSolid(bank_, {});
    glDisable(GL_POLYGON_OFFSET_FILL);
    glCullFace(GL_BACK);
    glBindFramebuffer(GL_FRAMEBUFFER, target_);
    calls += mergedCalls;
    stats.shadowDrawCalls += calls;
    stats.drawCalls += calls;
    const ShadowMap::Layer& read = shadowMap_.sampled();
    light.fit = read.fit;
    light.shadowTexture = read.texture;
}

void SceneDrawer::drawCamera(const RenderWorld& world, const Camera& camera, int width, int height,
                             unsigned long long stamp, const Light& light, RenderStats& stats) {
    const glm::ivec4 r = camera.pixelRect(width, height);
    glViewport(r.x, r.y, r.z, r.w);
    const glm::mat4 viewProjection = camera.viewProjection(width, height);
    const RenderSettings& s = *settings_;

    const ClearFlags mode = camera.clearMode();
    if (mode != ClearFlags::Nothing) {
        glEnable(GL_SCISSOR_TEST);
        glScissor(r.x, r.y, r.z, r.w);
        glDepthMask(GL_TRUE);
        GLbitfield bits = GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT;
        if (mode == ClearFlags::Color) {
            const glm::vec4& c = camera.clearColor;
            glClearColor(c.r, c.g, c.b, c.a);
            bits |= GL_COLOR_BUFFER_BIT;
        }
        glClear(bits);
        glDisable(GL_SCISSOR_TEST);
    }
    const bool sky = mode == ClearFlags::Skybox;

    const Frustum view = Frustum::fromMatrix(viewProjection);
    const glm::vec3 eye = camera.transform().position();
    // Across a 2 km airport most small things are far away; below a pixel they only cost.
    const float halfHeight = static_cast<float>(r.w) * 0.5f;
    const float pixelsPerMetre =
        camera.orthographic
            ? halfHeight / std::max(camera.orthographicSize, 1e-3f)
            : halfHeight /
                  std::tan(glm::radians(std::clamp(camera.fieldOfView, 1.0f, 179.0f)) * 0.5f);
    batcher_.clear();
    stills_.beginView();
    int culled = 0;
    int mergedShown = 0;
    const auto& meshes = world.meshes();
    for (std::size_t slot = 0; slot < meshes.size(); ++slot) {
        MeshRenderer* m = meshes[slot];
        const MeshRenderer::Drawable& d = m->refresh(stamp);
        if (!d.valid)
            continue;
        const float distance = glm::length(d.centre - eye);
        const float scale = camera.orthographic ? 1.0f : 1.0f / std::max(distance, 1e-3f);
        const float pixels = 2.0f * d.radius * pixelsPerMetre * scale;
        const bool merged = stills_.merged(slot);
        if (pixels < kMinPixels || !view.intersectsSphere(d.centre, d.radius)) {
            // Out of view a merged member may go along with its neighbours (clipped away);
            // one in view but too small must not be drawn after all.
            if (merged && pixels < kMinPixels && view.intersectsSphere(d.centre, d.radius))
                stills_.show(slot, -1);
            ++culled;
            continue;
        }
        const GLuint texture = textures_.get(m->texture, log_);
        int variant = texture != textures_.white() ? LitPrograms::kTextured : 0;
        // Only what the shadow sphere touches pays for the shadow lookup.
        glm::vec3 moved(0.0f);
        if (light.shadows && !m->emissive &&
            glm::length(d.centre - light.fit.centre) < light.fit.radius + d.radius) {
            variant |= LitPrograms::kShadowed;
            if (!merged)
                moved = shadowMap_.movedSince(*m, d.centre);
        }
        if (merged) {
            // Still, so its shadow never lags: the batch carries no "moved".
            stills_.show(slot, variant);
            ++mergedShown;
            continue;
        }
        batcher_.add(*m, d, texture, distance, variant, pixels < kCoarsePixels, moved);
    }
    stats.meshesCulled += culled;
    stats.meshesDrawn += static_cast<int>(batcher_.size()) + mergedShown;
    if (batcher_.size() == 0 && mergedShown == 0) {
        if (sky)
            drawSky(camera, viewProjection, stats);
        return;
    }

    batcher_.prepare(bank_);
    solidState();
    LitPass pass;
    pass.viewProjection = viewProjection;
    // Clip space -1..1 to texture space 0..1, folded into the matrix.
    pass.shadowTexture =
        glm::scale(glm::translate(glm::mat4(1.0f), glm::vec3(0.5f)), glm::vec3(0.5f)) *
        light.fit.viewProjection;
    pass.normalBias =
        light.fit.texelWorld * glm::vec2(ShadowMap::kNormalBias, ShadowMap::kGrazingBias);
    pass.eye = eye;
    pass.lightDirection = light.direction;
    pass.lightColor = light.color;
    pass.ambient = rgb(s.ambientColor);
    pass.fogColor = rgb(s.fogColor);
    const float fogLength = s.fogEnd - s.fogStart;
    const bool fogOn = s.fog && fogLength > 0.0f;
    pass.fog = {s.fogStart, fogOn ? 1.0f / fogLength : 0.0f, fogOn ? 1.0f : 0.0f};
    lit_.beginPass(pass);
    glActiveTexture(kShadowUnit);
    glBindTexture(GL_TEXTURE_2D, light.shadows ? light.shadowTexture : 0);
    glActiveTexture(kAlbedoUnit);
    const MeshBatcher::UseVariant use = [this](int variant, GLint& emissive) {
        return lit_.use(variant, emissive);
    };
    // The merged scenery first: all of it is small, so it leaves the slabs drawn after it by
    // the batcher as much to throw away as before.
    stats.drawCalls += stills_.drawLit(eye, use);
    stats.drawCalls += batcher_.drawSolid(bank_, use);
    if (sky)
        drawSky(camera, viewProjection, stats);
    if (batcher_.hasSeeThrough()) {
        solidState();
        stats.drawCalls += batcher_.drawSeeThrough(bank_, use);
    }
}

void SceneDrawer::drawSky(const Camera& camera, const glm::mat4& viewProjection,
                          RenderStats& stats) {
    // At the far plane behind everything solid: only the open pixels pay for the gradient.
    glEnable(GL_DEPTH_TEST);
    // The sky's depth equals the cleared far value, so a strict less-than test would reject it
    // everywhere.
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    glDisable(GL_BLEND);
    glUseProgram(sky_.id());
    glm::mat4 inverse = glm::inverse(viewProjection);
    glUniformMatrix4fv(skyInverse_, 1, GL_FALSE, glm::value_ptr(inverse));
    glUniform3fv(skyCamera_, 1, glm::value_ptr(camera.transform().position()));
    // rgb() returns a temporary that lives until the call ends, which is enough because GL copies
    // uniform values at once.
    glUniform3fv(skyTop_, 1, glm::value_ptr(rgb(settings_->skyTopColor)));
    glUniform3fv(skyHorizon_, 1, glm::value_ptr(rgb(settings_->skyHorizonColor)));
    glBindVertexArray(skyVertexArray_);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    // Depth writes go back on for the see-through setup and for the next camera's clear.
    glDepthMask(GL_TRUE);
    ++stats.drawCalls;
}

} // namespace eng
