// The radar turns interface elements in screen space. An element's own rotation adds to its
// ancestors', so a "world" rotation is the sum up the chain and setting one means taking the
// ancestors' share off.
#pragma once

namespace eng {
class RectTransform;
}

namespace game {

// Degrees, counter-clockwise, of the rect and every RectTransform above it.
float worldRotation(const eng::RectTransform& rect);
void setWorldRotation(eng::RectTransform& rect, float degrees);

} // namespace game
