// GlProgram: one linked GLSL ES 3.00 program. Build errors are logged with the driver's text
// and leave the program empty, so a broken shader means nothing drawn, never a crash.
// Only use with the program's GL context current.
#pragma once

#include <GLES3/gl3.h>

namespace eng {

class Log;

class GlProgram {
public:
    GlProgram() = default;
    GlProgram(const GlProgram&) = delete;
    GlProgram& operator=(const GlProgram&) = delete;

    bool build(const char* vertexSource, const char* fragmentSource, const char* name, Log& log);
    void release();
    // The context went away and took the program with it: only the name is dropped.
    void forget() { id_ = 0; }
    bool valid() const { return id_ != 0; }
    GLuint id() const { return id_; }
    GLint uniform(const char* name) const { return glGetUniformLocation(id_, name); }

private:
    GLuint id_ = 0;
};

} // namespace eng
