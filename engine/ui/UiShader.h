// UiShader: the GLSL ES 3.00 sources of the interface's programs. Shapes are signed
// distance functions in pixel units, so their edges are one pixel soft at any size; glyphs
// read coverage from a single-channel atlas; sprites are tinted and cut to their shape; fills
// are glyphs read from a texture of one full texel (no program of their own).
// Icons carry their ImageShape number; the plain shapes all reduce to one rounded box whose
// numbers the mesh packs (see UiMesh). Each UiProgram is its own fragment shader, and no
// program branches on the shape per pixel: software GL runs both sides of every branch, so
// every panel pixel would pay for every shape's distance function.
#pragma once

#include "engine/ui/UiMesh.h"

#include <string>

namespace eng {

extern const char* const kUiVertexShader;
std::string uiFragmentShader(UiProgram program);

} // namespace eng
