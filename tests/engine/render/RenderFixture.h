// A small world to draw in: an engine with the render types, a platform (headless unless a
// test asks for a window), a renderer as the application sets it up, and helpers that read
// the picture back through a real screenshot.
#pragma once

#include "engine/core/Engine.h"
#include "engine/platform/Platform.h"
#include "engine/render/Camera.h"
#include "engine/render/DirectionalLight.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitive.h"
#include "engine/render/RenderTypes.h"
#include "engine/render/Renderer.h"

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <memory>
#include <stb_image.h>
#include <string>
#include <unistd.h>
#include <vector>

namespace eng::test {

// Pixels of a loaded screenshot, three bytes each, row by row from the top.
struct Picture {
    int width = 0;
    int height = 0;
    std::vector<unsigned char> rgb;
    // Points outside the picture read the nearest edge pixel. In a 160 wide picture (2, 2) starts
    // at byte (2 * 160 + 2) * 3 = 966.
    glm::ivec3 at(int x, int y) const {
        x = std::clamp(x, 0, width - 1);
        y = std::clamp(y, 0, height - 1);
        const unsigned char* p = &rgb[(static_cast<std::size_t>(y) * width + x) * 3];
        return {p[0], p[1], p[2]};
    }
    // Takes the result of worldToScreen, drops its depth and cuts off the fractions.
    glm::ivec3 at(glm::vec3 screen) const {
        return at(static_cast<int>(screen.x), static_cast<int>(screen.y));
    }
};

// Red must exceed 80 and also twice each other channel, so near black and grey both fail: (200,
// 90, 90) passes, (200, 100, 100) does not.
inline bool reddish(glm::ivec3 c) {
    return c.r > 80 && c.r > 2 * c.g && c.r > 2 * c.b;
}
inline bool greenish(glm::ivec3 c) {
    return c.g > 80 && c.g > 2 * c.r && c.g > 2 * c.b;
}
inline int brightness(glm::ivec3 c) {
    return c.r + c.g + c.b;
}

// With the sanitizer, one offscreen GL library stays loaded for the run (see
// engine/platform/SanitizerSupport.h).
inline void keepGlDriverLoadedUnderSanitizer() {
#if defined(__SANITIZE_ADDRESS__)
    // The static initialiser runs once per process, and nothing here undoes the init or the load,
    // which is what keeps the driver in memory. The offscreen hint is reset once this start is
    // done.
    static const bool loaded = [] {
        SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_OVERRIDE);
        bool ok = SDL_InitSubSystem(SDL_INIT_VIDEO) == 0 && SDL_GL_LoadLibrary(nullptr) == 0;
        SDL_ResetHint(SDL_HINT_VIDEODRIVER);
        return ok;
    }();
    (void)loaded;
#endif
}

class RenderFixture : public ::testing::Test {
protected:
    static constexpr int kWidth = 160;
    static constexpr int kHeight = 120;

    // Fixtures that need a real window override this to return true.
    virtual bool windowed() const { return false; }

    void SetUp() override {
        keepGlDriverLoadedUnderSanitizer();
        registerRenderTypes(engine.registry());
        PlatformOptions options;
        options.headless = !windowed();
        options.width = kWidth;
        options.height = kHeight;
        platform = Platform::create(options, engine.log());
        // The skip returns from SetUp at once, leaving renderer null and no system added.
        if (!platform->ensureGraphics())
            GTEST_SKIP() << "no GL context on this machine: " << lastLogLine();
        engine.addSystem(platform.get());
        renderer = std::make_shared<Renderer>(*platform, engine.log());
        // The engine gets a share of the renderer as a service and a plain pointer to it as a
        // system; TearDown takes the plain pointer out again.
        engine.addService(renderer);
        engine.addSystem(renderer.get());
    }

    void TearDown() override {
        // TearDown also runs after a skipped SetUp, when renderer is null, and a test may have
        // reset platform itself.
        if (renderer)
            engine.removeSystem(renderer.get());
        if (platform)
            engine.removeSystem(platform.get());
    }

    std::string lastLogLine() {
        const auto& e = engine.log().entries();
        return e.empty() ? std::string("(nothing logged)") : e.back().text;
    }

    Camera* addCamera(glm::vec3 position, glm::vec3 target, const std::string& clearFlags,
                      float depth = 0.0f) {
        GameObject* go = engine.createObject("Camera");
        go->transform().setPosition(position);
        go->transform().lookAt(target);
        auto* cam = go->addComponent<Camera>();
        cam->clearFlags = clearFlags;
        cam->depth = depth;
        return cam;
    }

    // The direction doubles as the point to look at, which relies on a new object standing at the
    // origin.
    DirectionalLight* addSun(glm::vec3 direction) {
        GameObject* go = engine.createObject("Sun");
        go->transform().lookAt(direction);
        return go->addComponent<DirectionalLight>();
    }

    GameObject* addBox(glm::vec3 position, glm::vec3 size, glm::vec4 color,
                       const std::string& mesh = "box") {
        GameObject* go = makePrimitive(engine, mesh, size, color);
        go->transform().setPosition(position);
        return go;
    }

    // One frame drawn the way the application asks for it headless.
    void drawFrame() {
        // A headless renderer draws only when asked, and a request covers one frame.
        renderer->requestFrame();
        engine.frame(1.0f / 60.0f);
    }

    std::string tempPng(const std::string& name) {
        // The process id keeps test programs running side by side apart, and the counter does the
        // same for calls within one of them.
        static std::atomic<int> counter{0};
        auto dir = std::filesystem::temp_directory_path() /
                   ("render-test-" + std::to_string(::getpid()) + "-" + std::to_string(++counter));
        std::filesystem::create_directories(dir);
        dirs_.push_back(dir);
        return (dir / name).string();
    }

    // A failure in here marks the test as failed without ending it, and returns a Picture without
    // pixels.
    Picture shoot() {
        Picture p;
        std::string file = tempPng("frame.png");
        if (!renderer->screenshot(file)) {
            ADD_FAILURE() << "screenshot failed: " << lastLogLine();
            return p;
        }
        int channels = 0;
        // The last argument makes stb_image convert to three channels whatever the file holds,
        // which Picture::at relies on.
        unsigned char* data = stbi_load(file.c_str(), &p.width, &p.height, &channels, 3);
        if (!data) {
            ADD_FAILURE() << "screenshot is no PNG: " << file;
            return p;
        }
        p.rgb.assign(data, data + static_cast<std::size_t>(p.width) * p.height * 3);
        stbi_image_free(data);
        return p;
    }

    ~RenderFixture() override {
        for (const auto& d : dirs_)
            std::filesystem::remove_all(d);
    }

    // Members go in reverse order: the fixture's share of the renderer, then the platform, then
    // the engine, to which SetUp gave another share of the renderer.
    Engine engine;
    std::unique_ptr<Platform> platform;
    std::shared_ptr<Renderer> renderer;

private:
    std::vector<std::filesystem::path> dirs_;
};

} // namespace eng::test
