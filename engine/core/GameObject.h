// GameObject: a named, tagged node of a scene with a Transform and components. Activation
// follows the engine's lifecycle rules: the first activation of an object awakes its
// components inside setActive(true); deactivation disables them and ends their sequences.
// Objects are created, copied and destroyed through the Engine, which owns them.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"

#include <memory>
#include <string>
#include <vector>

namespace eng {

class Engine;
class Scene;

class GameObject final : public Object {
public:
    GameObject(Engine& engine, Scene& scene, std::string name);
    ~GameObject() override;

    const std::string& name() const { return name_; }
    void setName(std::string name) { name_ = std::move(name); }
    const std::string& tag() const { return tag_; }
    void setTag(std::string tag) { tag_ = std::move(tag); }
    bool compareTag(const std::string& tag) const { return tag_ == tag; }

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void setActive(bool active);

    Transform& transform() { return *transform_; }
    const Transform& transform() const { return *transform_; }
    Engine& engine() const { return *engine_; }
    Scene& scene() const { return *scene_; }
    // A template: a stored original for copies, never awake, never found by tag.
    bool isTemplate() const;
    // Marked for destruction (dies at the end of the frame), or already gone.
    bool destroyed() const { return destroyed_; }

    template <class T> T* getComponent() const {
        if constexpr (std::is_same_v<T, Transform>) {
            return transform_;
        } else {
            for (const auto& c : components_)
                if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroyed_) return t;
            return nullptr;
        }
    }
    template <class T> std::vector<T*> getComponents() const {
        std::vector<T*> out;
        for (const auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroyed_) out.push_back(t);
        return out;
    }
    // This object's and its descendants' components, depth first; inactive ones on request.
    template <class T> std::vector<T*> getComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        collect<T>(*this, includeInactive, out);
        return out;
    }
    template <class T> T* getComponentInChildren(bool includeInactive = false) const {
        auto all = getComponentsInChildren<T>(includeInactive);
        return all.empty() ? nullptr : all.front();
    }

    // Adds a component. On an object that is active in the hierarchy (and not being built by
    // a loader or a copy) its awake and onEnable run inside the call.
    template <class T, class... Args> T* addComponent(Args&&... args) {
        return static_cast<T*>(addComponent(std::make_unique<T>(std::forward<Args>(args)...)));
    }
    Component* addComponent(std::unique_ptr<Component> component);
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    // "Canvas/Mainmenu": the names from the scene root down to this object.
    std::string path() const;
    // A descendant by a path relative to this object ("Panel/Button").
    GameObject* find(const std::string& relativePath) const;

    // Counts deactivations in the hierarchy; a sequence ends when it changes.
    unsigned disableEpoch() const { return disableEpoch_; }

private:
    friend class Engine;
    template <class T>
    static void collect(const GameObject& go, bool includeInactive, std::vector<T*>& out) {
        if (!includeInactive && !go.activeInHierarchy_) return;
        for (const auto& c : go.components_)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroyed_) out.push_back(t);
        for (Transform* child : go.transform_->children())
            collect<T>(child->gameObject(), includeInactive, out);
    }

    Engine* engine_;
    Scene* scene_;
    std::string name_;
    std::string tag_ = "Untagged";
    bool activeSelf_ = true;
    bool activeInHierarchy_ = false; // set by the engine when the object joins a live tree
    bool destroyed_ = false;
    unsigned disableEpoch_ = 0;
    Transform* transform_ = nullptr; // also components_[0]
    std::vector<std::unique_ptr<Component>> components_;
};

template <class T> T* Component::getComponent() const { return gameObject_->getComponent<T>(); }

} // namespace eng
