/*
 * Compiles a vertex and a fragment stage, links them and keeps only the finished program. The id
 * is stored as the last step, after the link status is checked, so a failure at either stage or at
 * the link frees the GL objects made so far and leaves the program empty.
 */
#include "engine/render/GlProgram.h"

#include "engine/core/Log.h"

#include <string>
#include <vector>

namespace eng {

namespace {

std::string infoLog(GLuint object, bool program) {
    GLint length = 0;
    if (program)
        glGetProgramiv(object, GL_INFO_LOG_LENGTH, &length);
    else
        glGetShaderiv(object, GL_INFO_LOG_LENGTH, &length);
    // GL counts the terminating null in this length, so 1 is an empty log just as 0 is none.
    if (length <= 1)
        return "(no message)";
    std::vector<char> text(static_cast<std::size_t>(length));
    if (program)
        glGetProgramInfoLog(object, length, nullptr, text.data());
    else
        glGetShaderInfoLog(object, length, nullptr, text.data());
    return std::string(text.data());
}

GLuint compile(GLenum stage, const char* source, const char* name, Log& log) {
    GLuint s = glCreateShader(stage);
    glShaderSource(s, 1, &source, nullptr);
    glCompileShader(s);
    GLint ok = 0;
    glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        log.error(std::string("render: ") + name +
                  (stage == GL_VERTEX_SHADER ? " vertex" : " fragment") +
                  " shader does not compile: " + infoLog(s, false));
        glDeleteShader(s);
        return 0;
    }
    return s;
}

} // namespace

bool GlProgram::build(const char* vs, const char* fs, const char* name, Log& log) {
    // The old program goes first, so a failed rebuild leaves id_ at 0 rather than the previous
    // program still in use.
    release();
    GLuint v = compile(GL_VERTEX_SHADER, vs, name, log);
    // The fragment stage is compiled only after the vertex stage succeeds, so one build logs at
    // most one broken stage.
    GLuint f = v ? compile(GL_FRAGMENT_SHADER, fs, name, log) : 0;
    if (!v || !f) {
        if (v)
            glDeleteShader(v);
        return false;
    }
    GLuint p = glCreateProgram();
    glAttachShader(p, v);
    glAttachShader(p, f);
    glLinkProgram(p);
    // Detached, the stages are freed now; attached, GL keeps their compiled source for as long
    // as the program lives, which is to the end.
    glDetachShader(p, v);
    glDetachShader(p, f);
    glDeleteShader(v);
    glDeleteShader(f);
    GLint ok = 0;
    glGetProgramiv(p, GL_LINK_STATUS, &ok);
    if (!ok) {
        log.error(std::string("render: ") + name + " program does not link: " + infoLog(p, true));
        glDeleteProgram(p);
        return false;
    }
    id_ = p;
    return true;
}

void GlProgram::release() {
    if (id_)
        glDeleteProgram(id_);
    id_ = 0;
}

} // namespace eng
