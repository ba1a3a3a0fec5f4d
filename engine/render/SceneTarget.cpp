#include "engine/render/SceneTarget.h"

#include "engine/render/Shaders.h"

#include <GLES3/gl3.h>

namespace eng {

bool SceneTarget::ensure(int width, int height) {
    if (madeAt(width, height))
        return true;
    release();
    glGenFramebuffers(1, &framebuffer_);
    glGenTextures(1, &color_);
    glGenRenderbuffers(1, &depth_);
    glBindTexture(GL_TEXTURE_2D, color_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glBindTexture(GL_TEXTURE_2D, 0);
    glBindRenderbuffer(GL_RENDERBUFFER, depth_);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, width, height);
    glBindRenderbuffer(GL_RENDERBUFFER, 0);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, color_, 0);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER,
                              depth_);
    const bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    if (!complete) {
        release();
        return false;
    }
    width_ = width;
    height_ = height;
    return true;
}

void SceneTarget::release() {
    if (framebuffer_)
        glDeleteFramebuffers(1, &framebuffer_);
    if (color_)
        glDeleteTextures(1, &color_);
    if (depth_)
        glDeleteRenderbuffers(1, &depth_);
    framebuffer_ = color_ = depth_ = 0;
    width_ = height_ = 0;
}

void SceneTarget::releaseGraphics() {
    release();
    program_.release();
    if (vertexArray_)
        glDeleteVertexArrays(1, &vertexArray_);
    forget();
}

void SceneTarget::forget() {
    framebuffer_ = color_ = depth_ = vertexArray_ = 0;
    width_ = height_ = 0;
    program_.forget();
    pixelUniform_ = -1;
    programFailed_ = false;
}

bool SceneTarget::ensureProgram() {
    if (program_.valid())
        return true;
    if (programFailed_)
        return false;
    if (!program_.build(shaders::kPresentVertex, shaders::kPresentFragment, "present", log_)) {
        // The copy shows the same picture, only slower on some drivers.
        programFailed_ = true;
        return false;
    }
    pixelUniform_ = program_.uniform("uPixel");
    glUseProgram(program_.id());
    glUniform1i(program_.uniform("uPicture"), 0);
    glUseProgram(0);
    glGenVertexArrays(1, &vertexArray_);
    return true;
}

void SceneTarget::present(int screenWidth, int screenHeight) {
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glDisable(GL_BLEND);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    // Stretched, the picture is drawn: the browser's software GL scales a copy through its
    // general blitter, which took 7 ms a frame at a phone's 915x412 against 5 for this
    // triangle. At the same size a copy is the cheaper of the two everywhere (the desktop's
    // menu frame took 3.3 ms with it and 3.4-4.1 ms drawn).
    if ((width_ == screenWidth && height_ == screenHeight) || !ensureProgram()) {
        blit(screenWidth, screenHeight);
        return;
    }
    glViewport(0, 0, screenWidth, screenHeight);
    glUseProgram(program_.id());
    glUniform2f(pixelUniform_, 1.0f / static_cast<float>(screenWidth),
                1.0f / static_cast<float>(screenHeight));
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, color_);
    glBindVertexArray(vertexArray_);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glBindVertexArray(0);
    // Left bound, the picture would be sampled by whatever draws into its framebuffer next.
    glBindTexture(GL_TEXTURE_2D, 0);
    glUseProgram(0);
}

void SceneTarget::blit(int screenWidth, int screenHeight) {
    glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer_);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
#ifdef __EMSCRIPTEN__
    // A browser clears the page's drawing buffer at the first draw or clear of a frame,
    // and a copy into it counts as neither: the interface drawn next wiped the world off
    // (a black menu). Clearing first gets that done before the copy.
    glClear(GL_COLOR_BUFFER_BIT);
#endif
    const bool same = width_ == screenWidth && height_ == screenHeight;
    glBlitFramebuffer(0, 0, width_, height_, 0, 0, screenWidth, screenHeight,
                      GL_COLOR_BUFFER_BIT, same ? GL_NEAREST : GL_LINEAR);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

} // namespace eng
