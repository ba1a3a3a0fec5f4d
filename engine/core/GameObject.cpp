/*
 * Ties a scene node to its components and tells the engine of changes. The constructor puts the
 * Transform in first, so paths and lookups can count on it. New state is stored before the engine
 * is called, since callbacks may run inside that call.
 */
#include "engine/core/GameObject.h"

#include "engine/core/Engine.h"
#include "engine/core/Scene.h"

namespace eng {

GameObject::GameObject(Engine& engine, Scene& scene, std::string name)
    : engine_(&engine), scene_(&scene), name_(std::move(name)) {
    auto t = std::make_unique<Transform>();
    transform_ = t.get();
    transform_->gameObject_ = this;
    components_.push_back(std::move(t));
}

GameObject::~GameObject() = default;

bool GameObject::isTemplate() const { return scene_->holdsTemplates(); }

void GameObject::setActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    // A template only stores the flag; the engine is not told.
    if (isTemplate()) return;
    if (active)
        engine_->objectActivated(*this);
    else
        engine_->objectDeactivated(*this);
}

Component* GameObject::addComponent(std::unique_ptr<Component> component) {
    Component* c = component.get();
    c->gameObject_ = this;
    // Registry::create has already set the type; an unregistered type stays null and gets no field
    // names.
    if (!c->type_) c->type_ = engine_->registry().find(std::type_index(typeid(*c)));
    if (c->type_)
        for (const auto& f : c->type_->fields) f.bindName(*c);
    components_.push_back(std::move(component));
    engine_->componentAdded(*c);
    return c;
}

std::string GameObject::path() const {
    std::string p = name_;
    // Parents go in front: "Play", "Menu/Play", "Canvas/Menu/Play".
    for (Transform* t = transform_->parent(); t; t = t->parent()) p = t->gameObject().name() + "/" + p;
    return p;
}

GameObject* GameObject::find(const std::string& relativePath) const {
    Transform* t = transform_->find(relativePath);
    return t ? &t->gameObject() : nullptr;
}

} // namespace eng
