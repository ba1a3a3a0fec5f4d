// Registers the vehicle kits' components (car, truck, motorbike, plane, their cameras and
// on-screen controls) under their class names, so that scene and template files can name them.
#pragma once

namespace eng {
class Registry;
}

namespace kits {

void registerKitTypes(eng::Registry& registry);

} // namespace kits
