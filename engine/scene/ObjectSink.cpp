/*
 * Forwards to the engine for a scene; for a template, builds objects in a scene of its own and
 * owns them in a list. Both staging methods add through make, so a parent stands before its
 * children there, and the destructor depends on that order.
 */
#include "engine/scene/ObjectSink.h"

#include "engine/core/Engine.h"
#include "engine/scene/TreeCopy.h"

namespace eng {

GameObject* SceneSink::make(const std::string& name, GameObject* parent) {
    return engine_.createObject(name, parent);
}

GameObject* SceneSink::copy(GameObject& original, GameObject* parent) {
    return engine_.instantiate(original, parent);
}

StagingArea::StagingArea(Engine& engine) : engine_(engine), scene_("staging", true) {}

// A vector does not promise in which order it destroys its elements, hence the explicit loop from
// the back.
StagingArea::~StagingArea() {
    // Children before their parents: no object is left pointing at a freed parent.
    while (!objects_.empty())
        objects_.pop_back();
}

GameObject* StagingArea::make(const std::string& name, GameObject* parent) {
    objects_.push_back(std::make_unique<GameObject>(engine_, scene_, name));
    GameObject* go = objects_.back().get();
    if (parent)
        go->transform().setParent(&parent->transform(), false);
    return go;
}

GameObject* StagingArea::copy(GameObject& original, GameObject* parent) {
    CloneMap map;
    return TreeCopy::copy(
        engine_, original, parent,
        [this](const std::string& n, GameObject* p) { return make(n, p); }, map);
}

} // namespace eng
