#include "engine/ui/UiRenderer.h"

#include "engine/core/Engine.h"
#include "engine/render/GlProgram.h"
#include "engine/render/TextureCache.h"
#include "engine/ui/FontAtlas.h"
#include "engine/ui/UiShader.h"
#include "engine/ui/UiSystem.h"

#include <GLES3/gl3.h>

#include <cstddef>
#include <cstdint>
#include <optional>

namespace eng {

struct UiRenderer::Gl {
    struct Program {
        GlProgram gl;
        GLint screenUniform = -1;
        // Set before the build, so a program that fails is not compiled again on every frame.
        bool tried = false;
        // Uniform values stay with a program between frames, so the size is sent again only when
        // it differs.
        int width = 0, height = 0; // the screen size its uniform holds
    };
    Program programs[kUiProgramCount];
    GLuint vao = 0, vbo = 0, ibo = 0;
    // One full texel: a fill is drawn as a glyph that covers all of its quad, so it needs no
    // program of its own (software GL keeps each program's compiled code, near a megabyte,
    // for as long as the program lives).
    GLuint white = 0;
    std::size_t indexQuads = 0;
    TextureCache sprites;
    struct PageTexture {
        GLuint id = 0;
        unsigned version = 0;
    };
    std::map<const AtlasPage*, PageTexture> pages;
    struct IconTexture {
        IconRaster icon;
        GLuint id = 0;
        unsigned long long usedFrame = 0;
    };
    std::vector<IconTexture> icons;
    unsigned long long frame = 0;

    void release() {
        for (Program& p : programs)
            p.gl.release();
        if (vao)
            glDeleteVertexArrays(1, &vao);
        if (vbo)
            glDeleteBuffers(1, &vbo);
        if (ibo)
            glDeleteBuffers(1, &ibo);
        if (white)
            glDeleteTextures(1, &white);
        vao = vbo = ibo = white = 0;
        for (auto& [page, t] : pages)
            glDeleteTextures(1, &t.id);
        pages.clear();
        for (IconTexture& t : icons)
            glDeleteTextures(1, &t.id);
        icons.clear();
        sprites.release();
    }

    // Built the first time a run of quads needs it, so that a program no screen draws with
    // costs nothing; null, logged once, when it does not build.
    Program* program(UiProgram which, Log& log) {
        // The enum's value is the index, so values must stay below kUiProgramCount.
        Program& p = programs[static_cast<int>(which)];
        if (!p.tried) {
            p.tried = true;
            if (p.gl.build(kUiVertexShader, uiFragmentShader(which).c_str(), "interface", log)) {
                p.screenUniform = p.gl.uniform("uScreen");
                // glUniform1i writes to the program in use, so it has to be bound before its
                // sampler is pointed at texture unit 0.
                glUseProgram(p.gl.id());
                glUniform1i(p.gl.uniform("uTexture"), 0);
            }
        }
        return p.gl.id() ? &p : nullptr;
    }

    GLuint pageTexture(const AtlasPage& page) {
        PageTexture& t = pages[&page];
        if (t.id && t.version == page.version)
            return t.id;
        // A page that gained glyphs goes into a new texture rather than over the old one: the
        // frames still being drawn read the old one, and software GL would make the upload
        // wait for all of them (a stall of a frame or two per new glyph while text types out).
        if (t.id)
            glDeleteTextures(1, &t.id);
        t.id = coverageTexture(page.width, page.height, page.pixels.data());
        t.version = page.version;
        return t.id;
    }

    GLuint iconTexture(const IconRaster& icon) {
        for (IconTexture& t : icons)
            if (t.icon == icon) {
                t.usedFrame = frame;
                return t.id;
            }
        const std::vector<std::uint8_t> cover = rasterIcon(icon);
        const IconTexture t{icon, coverageTexture(icon.width, icon.height, cover.data()), frame};
        icons.push_back(t);
        return t.id;
    }

    // An icon that moves or changes size makes a texture a frame; those not drawn for a
    // second go.
    void dropUnusedIcons() {
        constexpr unsigned long long kKeepFrames = 60;
        std::erase_if(icons, [&](IconTexture& t) {
            if (frame - t.usedFrame <= kKeepFrames)
                return false;
            glDeleteTextures(1, &t.id);
            return true;
        });
    }

    // A texture of width x height coverage bytes, bound. Glyph pages, the full texel and icons
    // sample alike, so the glyph program draws them all from one compiled shader (software GL
    // compiles anew for each sampler state).
    static GLuint coverageTexture(int width, int height, const void* bytes) {
        GLuint id = 0;
        glGenTextures(1, &id);
        glBindTexture(GL_TEXTURE_2D, id);
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, width, height, 0, GL_RED, GL_UNSIGNED_BYTE,
                     bytes);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        return id;
    }

    void ensureIndices(std::size_t quads) {
        if (quads <= indexQuads)
            return;
        // Growing at least twofold keeps rebuilds rare: with room for 100 quads, a request for 101
        // makes room for 200.
        std::size_t n = std::max<std::size_t>(quads, indexQuads * 2);
        std::vector<GLuint> idx(n * 6);
        for (std::size_t q = 0; q < n; ++q) {
            auto b = GLuint(q * 4);
            // The pattern depends only on the quad's number, so the buffer serves every later
            // mesh. Quad 2 owns vertices 8 to 11 and gets 8, 9, 10 and 8, 10, 11. This matches the
            // four vertices and six indices per quad that UiMesh counts with.
            GLuint quad[6] = {b, b + 1, b + 2, b, b + 2, b + 3};
            std::copy(quad, quad + 6, idx.begin() + long(q * 6));
        }
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(idx.size() * sizeof(GLuint)), idx.data(),
                     GL_STATIC_DRAW);
        indexQuads = n;
    }
};

UiRenderer::UiRenderer(UiSystem& ui) : ui_(ui) {}

UiRenderer::~UiRenderer() {
    // Without the owning context alive there is nothing to free and nothing safe to call.
    if (gl_ && hasLife_ && !life_.expired())
        gl_->release();
}

void UiRenderer::releaseGraphics() {
    if (gl_)
        gl_->release();
    gl_.reset();
}

void UiRenderer::ensureGl() {
    if (gl_)
        return;
    auto gl = std::make_unique<Gl>();
    gl->sprites.setAssetsDir(ui_.options().assetsDir);
    glGenVertexArrays(1, &gl->vao);
    glGenBuffers(1, &gl->vbo);
    glGenBuffers(1, &gl->ibo);
    glBindVertexArray(gl->vao);
    glBindBuffer(GL_ARRAY_BUFFER, gl->vbo);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, gl->ibo);
    const auto stride = GLsizei(sizeof(UiVertex));
    auto attrib = [&](GLuint loc, GLint n, GLenum type, bool norm, std::size_t offset) {
        glEnableVertexAttribArray(loc);
        glVertexAttribPointer(loc, n, type, norm ? GL_TRUE : GL_FALSE, stride,
                              reinterpret_cast<const void*>(offset));
    };
    attrib(0, 2, GL_FLOAT, false, offsetof(UiVertex, x));
    attrib(1, 2, GL_FLOAT, false, offsetof(UiVertex, lx));
    attrib(2, 2, GL_FLOAT, false, offsetof(UiVertex, hx));
    attrib(3, 2, GL_FLOAT, false, offsetof(UiVertex, u));
    attrib(4, 4, GL_UNSIGNED_BYTE, true, offsetof(UiVertex, r));
    attrib(5, 4, GL_FLOAT, false, offsetof(UiVertex, shape));
    glBindVertexArray(0);
    const unsigned char full = 255;
    gl->white = Gl::coverageTexture(1, 1, &full);
    gl_ = std::move(gl);
}

void UiRenderer::drawOverlay(Engine& engine, int width, int height) {
    drawCalls_ = 0;
    ui_.setScreenSize({width, height});
    mesh_.clear();
    buildUiMesh(ui_.nodes(), ui_.fonts(), mesh_);
    if (mesh_.vertices.empty())
        return;
    ensureGl();

    Gl& gl = *gl_;
    ++gl.frame;
    glViewport(0, 0, width, height);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glActiveTexture(GL_TEXTURE0);
    glBindVertexArray(gl.vao);
    glBindBuffer(GL_ARRAY_BUFFER, gl.vbo);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(mesh_.vertices.size() * sizeof(UiVertex)),
                 mesh_.vertices.data(), GL_STREAM_DRAW);
    gl.ensureIndices(mesh_.quads());
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, gl.ibo);
    Gl::Program* program = nullptr;
    std::optional<UiProgram> current;
    bool blending = true;
    for (const UiDraw& d : mesh_.draws) {
        if (d.indexCount == 0)
            continue;
        if (d.opaque == blending) {
            blending = !d.opaque;
            if (blending)
                glEnable(GL_BLEND);
            else
                glDisable(GL_BLEND);
        }
        const bool fill = d.program == UiProgram::Fill;
        const UiProgram which = fill ? UiProgram::Glyph : d.program;
        if (which != current) {
            current = which;
            program = gl.program(which, engine.log());
            if (program) {
                glUseProgram(program->gl.id());
                if (program->width != width || program->height != height) {
                    glUniform2f(program->screenUniform, float(width), float(height));
                    program->width = width;
                    program->height = height;
                }
            }
        }
        if (!program)
            continue;
        GLuint tex = fill     ? gl.white
                     : d.icon ? gl.iconTexture(*d.icon)
                     : d.page ? gl.pageTexture(*d.page)
                              : gl.sprites.get(d.sprite, engine.log());
        glBindTexture(GL_TEXTURE_2D, tex);
        glDrawElements(GL_TRIANGLES, GLsizei(d.indexCount), GL_UNSIGNED_INT,
                       reinterpret_cast<const void*>(std::size_t(d.firstIndex) * sizeof(GLuint)));
        ++drawCalls_;
    }
    glEnable(GL_BLEND);
    glBindVertexArray(0);
    glUseProgram(0);
    gl.dropUnusedIcons();
}

} // namespace eng
