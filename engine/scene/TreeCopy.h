// TreeCopy: a copy of an object tree made wherever the caller's make function puts objects
// (the template store, or a loader's staging area), carrying over what the engine's own
// instantiate carries: name, tag, active flag, local transform, registered components with
// their enabled flag and registered fields, children in order. References inside the copied
// tree point into the copy; references out of it stay as they are. Nothing is awoken.
#pragma once

#include "engine/core/FieldTraits.h"

#include <functional>
#include <string>

namespace eng {

class Engine;
class GameObject;

class TreeCopy {
  public:
    using Make = std::function<GameObject*(const std::string& name, GameObject* parent)>;

    // The copy of original under parent (or as a root). map receives original -> copy for
    // every object and component copied.
    static GameObject* copy(Engine& engine, const GameObject& original, GameObject* parent,
                            const Make& make, CloneMap& map);
};

} // namespace eng
