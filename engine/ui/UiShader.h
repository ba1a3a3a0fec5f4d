// UiShader: the GLSL ES 3.00 sources of the interface's one program. Shapes are signed
// distance functions in pixel units, so their edges are one pixel soft at any size; glyphs
// read coverage from a single-channel atlas; sprites are tinted and cut to their shape.
// The shape numbers follow ImageShape.
#pragma once

namespace eng {

extern const char* const kUiVertexShader;
extern const char* const kUiFragmentShader;

} // namespace eng
