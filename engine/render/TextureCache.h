// TextureCache: PNG textures from the assets folder, loaded once with stb_image and kept until
// release. A path that is not a plain relative path under assets/, or a file that does not
// load, is logged once and draws as plain colour (the shared white texture).
// Only use with the GL context current.
#pragma once

#include <GLES3/gl3.h>

#include <string>
#include <unordered_map>

namespace eng {

class Log;

class TextureCache {
public:
    TextureCache() = default;
    TextureCache(const TextureCache&) = delete;
    TextureCache& operator=(const TextureCache&) = delete;

    void setAssetsDir(std::string dir) { assetsDir_ = std::move(dir); }
    const std::string& assetsDir() const { return assetsDir_; }
    // "textures/runway.png" or "assets/textures/runway.png"; "" gives white.
    GLuint get(const std::string& path, Log& log);
    GLuint white();
    void release();

    // The file a texture path names, or "" when the path may not be used.
    static std::string resolve(const std::string& assetsDir, const std::string& path);

private:
    GLuint load(const std::string& path, Log& log);
    std::unordered_map<std::string, GLuint> textures_;
    GLuint white_ = 0;
    std::string assetsDir_ = "assets";
};

} // namespace eng
