// SceneDrawer: the GL half of the renderer. It owns the programs, meshes, textures and the
// shadow map, and draws one frame of a RenderWorld: the sun's shadow map once (around the
// camera tagged "MainCamera", else the first to draw), then every camera in depth order into
// its viewport of the default framebuffer. Per camera, meshes outside the view or under a
// pixel across are skipped, small round ones get coarse meshes, and only meshes the shadow
// reaches pay for the shadow lookup. Scenery that stands still is drawn merged (StillBatches),
// the rest instanced (MeshBatcher). Nothing here calls GL outside init, drawFrame and
// release, and the caller makes sure the context is current for those; destroying a
// SceneDrawer frees nothing on the GPU (call release first if the context still lives).
#pragma once

#include "engine/render/GlProgram.h"
#include "engine/render/LitPrograms.h"
#include "engine/render/MeshBank.h"
#include "engine/render/MeshBatcher.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/ShadowMap.h"
#include "engine/render/StillBatches.h"
#include "engine/render/TextureCache.h"

#include <glm/glm.hpp>
#include <utility>
#include <vector>

namespace eng {

class Camera;
class DirectionalLight;
class Log;
class RenderWorld;
struct RenderStats;

class SceneDrawer {
public:
    explicit SceneDrawer(Log& log) : log_(log) {}
    SceneDrawer(const SceneDrawer&) = delete;
    SceneDrawer& operator=(const SceneDrawer&) = delete;

    // Builds the programs; false (and logged) when the driver refuses them.
    bool init();
    void release();
    // world may be null (nothing was ever enabled): the frame is cleared to black.
    void drawFrame(const RenderWorld* world, int width, int height, unsigned long long stamp,
                   RenderStats& stats);

    TextureCache& textures() { return textures_; }
    // The Renderer owns the setting and gives it before the first frame.
    void setShadowMapSize(int texels) { shadowMapSize_ = texels; }
    // Whether still scenery is drawn merged (see StillBatches); the Renderer owns this too.
    void setMergeStillScenery(bool on) { mergeStill_ = on; }
    // The framebuffer the world is drawn into (0, the screen, unless the renderer scales).
    void setTarget(GLuint framebuffer) { target_ = framebuffer; }

private:
    struct Light {
        glm::vec3 direction{0.0f, -1.0f, 0.0f};
        glm::vec3 color{0.0f};
        bool shadows = false;
        ShadowFit fit;        // of the map the lighting reads
        GLuint shadowTexture = 0;
    };
    void drawShadowMap(const RenderWorld& world, const Camera& camera, unsigned long long stamp,
                       Light& light, RenderStats& stats);
    void drawCamera(const RenderWorld& world, const Camera& camera, int width, int height,
                    unsigned long long stamp, const Light& light, RenderStats& stats);
    void drawSky(const Camera& camera, const glm::mat4& viewProjection, RenderStats& stats);

    Log& log_;
    LitPrograms lit_;
    GlProgram depth_;
    GlProgram sky_;
    GLuint skyVertexArray_ = 0;
    MeshBank bank_;
    MeshBatcher batcher_;
    StillBatches stills_;
    TextureCache textures_;
    ShadowMap shadowMap_;
    std::vector<std::pair<const MeshRenderer*, glm::vec3>> casters_; // this frame's, and where
    int shadowMapSize_ = 0;
    bool mergeStill_ = false;
    GLuint target_ = 0;
    RenderSettings defaults_;
    const RenderSettings* settings_ = &defaults_;
    std::vector<const Camera*> cameras_;

    GLint depthViewProjection_ = -1;
    GLint skyInverse_ = -1, skyCamera_ = -1, skyTop_ = -1, skyHorizon_ = -1;
};

} // namespace eng
