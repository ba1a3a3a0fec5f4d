// WorldSignature: a fingerprint of everything that decides the world's picture: the size it is
// drawn at, the shadow map size, every camera, the sun, the look of the scene, and every mesh
// with its world matrix, shape, colour, texture and switches. Two frames with the same
// signature draw the same picture, so the renderer can show the one it kept instead of drawing
// the world again (a menu over a still backdrop). Computing it costs a pass over the meshes,
// whose world matrices the frame needs anyway.
#pragma once

#include <cstdint>

namespace eng {

class RenderWorld;

std::uint64_t worldSignature(const RenderWorld* world, int width, int height, int shadowMapSize,
                             unsigned long long frameStamp);

} // namespace eng
