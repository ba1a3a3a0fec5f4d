// SceneTarget: the framebuffer the world is drawn into when it is drawn smaller than the
// screen or kept for frames in which nothing moved, and its showing on the screen. Every call
// but forget() needs the GL context current; forget() is for a context that went away and took
// the names with it.
#pragma once

namespace eng {

class SceneTarget {
public:
    SceneTarget() = default;
    SceneTarget(const SceneTarget&) = delete;
    SceneTarget& operator=(const SceneTarget&) = delete;

    // Makes (or keeps) the framebuffer at this size; false, with nothing left made, when the
    // driver cannot complete it.
    bool ensure(int width, int height);
    void release();
    void forget();

    bool made() const { return framebuffer_ != 0; }
    bool madeAt(int width, int height) const {
        return made() && width_ == width && height_ == height;
    }
    unsigned framebuffer() const { return framebuffer_; }

    // Shows the picture on the default framebuffer, stretched to screenWidth x screenHeight.
    void present(int screenWidth, int screenHeight);

private:
    unsigned framebuffer_ = 0;
    unsigned color_ = 0;
    unsigned depth_ = 0;
    int width_ = 0;
    int height_ = 0;
};

} // namespace eng
