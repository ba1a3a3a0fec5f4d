// UiShader: the GLSL ES 3.00 sources of the interface's programs. Shapes are signed
// distance functions in pixel units, so their edges are one pixel soft at any size; glyphs
// read coverage from a single-channel atlas; sprites are tinted and cut to their shape.
// The shape numbers follow ImageShape. Each UiProgram is its own fragment shader: software
// GL runs both sides of every branch, so one program for all would make every panel pixel
// pay for the icons' distance functions.
#pragma once

#include "engine/ui/UiMesh.h"

#include <string>

namespace eng {

extern const char* const kUiVertexShader;
std::string uiFragmentShader(UiProgram program);

} // namespace eng
