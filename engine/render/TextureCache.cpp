/*
 * Turns texture paths into GL texture names, going to the disk only the first time a path is asked
 * for. A path runs from get through load and resolve to the decoder and the upload, and each
 * failure on the way ends in the one shared white texture. That sharing is why release has to tell
 * white apart from the textures it deletes one by one.
 */
#include "engine/render/TextureCache.h"

#include "engine/core/Log.h"

#include <algorithm>
#include <stb_image.h>

namespace eng {

std::string TextureCache::resolve(const std::string& assetsDir, const std::string& path) {
    std::string rel = path;
    // One leading "assets/" is dropped before the checks, so that what is left is judged:
    // "assets//a.png" becomes "/a.png" and is refused, and "assets/" alone becomes empty and is
    // refused too.
    if (rel.rfind("assets/", 0) == 0)
        rel = rel.substr(7);
    // Scene files come from the game's own folder; nothing there may reach outside it.
    if (rel.empty() || rel.front() == '/' || rel.find('\\') != std::string::npos ||
        rel.find("..") != std::string::npos || rel.find(':') != std::string::npos)
        return "";
    return assetsDir + "/" + rel;
}

// Made on first use. Multiplying by white leaves a colour as it is, so a textured draw can use it
// as plain colour.
GLuint TextureCache::white() {
    if (white_)
        return white_;
    const unsigned char pixel[4] = {255, 255, 255, 255};
    glGenTextures(1, &white_);
    glBindTexture(GL_TEXTURE_2D, white_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixel);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    return white_;
}

// Callers must bind the result themselves: a first load leaves its texture bound to the active
// unit, while a later hit binds nothing.
GLuint TextureCache::get(const std::string& path, Log& log) {
    if (path.empty())
        return white();
    auto it = textures_.find(path);
    if (it != textures_.end())
        return it->second;
    GLuint t = load(path, log);
    // Failures are stored as well, under white's name, so a bad path is neither read nor logged
    // again until release.
    textures_.emplace(path, t);
    return t;
}

GLuint TextureCache::load(const std::string& path, Log& log) {
    std::string file = resolve(assetsDir_, path);
    if (file.empty()) {
        log.error("render: texture \"" + path +
                  "\" is not a path under assets/; drawing plain colour");
        return white();
    }
    int w = 0, h = 0, channels = 0;
    // Asking for 4 channels makes each row w * 4 bytes whatever the file holds, which the flip and
    // the GL_RGBA upload rely on.
    unsigned char* pixels = stbi_load(file.c_str(), &w, &h, &channels, 4);
    if (!pixels) {
        log.error("render: cannot load texture \"" + path + "\": " + stbi_failure_reason());
        return white();
    }
    // Images are stored top row first; our uvs have v = 0 at the bottom of a face.
    const std::size_t row = static_cast<std::size_t>(w) * 4;
    // Swaps rows in place from the outside in; with h = 5, rows 0 and 4 then 1 and 3 change
    // places, and row 2 stays.
    for (int y = 0; y < h / 2; ++y)
        std::swap_ranges(pixels + y * row, pixels + (y + 1) * row, pixels + (h - 1 - y) * row);
    GLuint t = 0;
    glGenTextures(1, &t);
    glBindTexture(GL_TEXTURE_2D, t);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
    stbi_image_free(pixels);
    // Has to follow the upload of level 0. The mipmapped minifying filter below needs the whole
    // chain, or the texture is incomplete and samples as black.
    glGenerateMipmap(GL_TEXTURE_2D);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
    return t;
}

void TextureCache::release() {
    for (auto& [path, t] : textures_)
        if (t != white_)
            glDeleteTextures(1, &t);
    textures_.clear();
    if (white_)
        glDeleteTextures(1, &white_);
    // Back to 0 so that white() makes a new texture after a release instead of handing out a
    // deleted name.
    white_ = 0;
}

} // namespace eng
