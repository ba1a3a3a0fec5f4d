// SceneTarget: the framebuffer the world is drawn into when it is drawn smaller than the
// screen or kept for frames in which nothing moved, and its showing on the screen. Every call
// but forget() needs the GL context current; forget() is for a context that went away and took
// the names with it.
#pragma once

#include "engine/render/GlProgram.h"

namespace eng {

class Log;

class SceneTarget {
public:
    explicit SceneTarget(Log& log) : log_(log) {}
    SceneTarget(const SceneTarget&) = delete;
    SceneTarget& operator=(const SceneTarget&) = delete;

    // Makes (or keeps) the framebuffer at this size; false, with nothing left made, when the
    // driver cannot complete it.
    bool ensure(int width, int height);
    // The framebuffer only; the program that shows it stays for the next one.
    void release();
    // Everything, the program too.
    void releaseGraphics();
    void forget();

    bool made() const { return framebuffer_ != 0; }
    bool madeAt(int width, int height) const {
        return made() && width_ == width && height_ == height;
    }
    unsigned framebuffer() const { return framebuffer_; }

    // Shows the picture on the default framebuffer, stretched to screenWidth x screenHeight.
    // Leaves depth testing, culling, blending and the scissor off.
    void present(int screenWidth, int screenHeight);

private:
    bool ensureProgram();
    void blit(int screenWidth, int screenHeight);

    Log& log_;
    unsigned framebuffer_ = 0;
    unsigned color_ = 0; // a texture, sampled by the program that shows it
    unsigned depth_ = 0;
    int width_ = 0;
    int height_ = 0;
    GlProgram program_;
    int pixelUniform_ = -1;
    unsigned vertexArray_ = 0;
    bool programFailed_ = false;
};

} // namespace eng
