// The renderer's GLSL ES 3.00 sources: lit meshes, the shadow depth pass and the sky. They
// keep to what every GLES 3.0 phone runs. Per-instance attributes: the model matrix in
// locations 3..6 and the colour in 7; the mesh brings position, normal and uv in 0..2.
// The lit sources have no #version line: litSource() puts it first, with the variant.
#pragma once

#include <initializer_list>
#include <string>
#include <utility>

namespace eng::shaders {

// A source without its #version line, with that line and one integer #define per variant
// switch put before it: one body compiles to each variant a pass needs.
std::string variantSource(const char* body,
                          std::initializer_list<std::pair<const char*, int>> defines);
std::string litSource(const char* body, bool textured, bool shadowed);

extern const char* const kLitVertex;
extern const char* const kLitFragment;
extern const char* const kShadowVertex;
extern const char* const kShadowFragment;
extern const char* const kSkyVertex;
extern const char* const kSkyFragment;
extern const char* const kPresentVertex;
extern const char* const kPresentFragment;

} // namespace eng::shaders
