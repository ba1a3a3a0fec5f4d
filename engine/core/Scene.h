// Scene: the objects of one loaded scene (or of the engine's template store), in creation
// order. The engine owns scenes and the objects in them; a scene dies with everything in it.
#pragma once

#include <memory>
#include <string>
#include <vector>

namespace eng {

class GameObject;

class Scene {
public:
    Scene(std::string name, bool holdsTemplates) : name_(std::move(name)), templates_(holdsTemplates) {}
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& name() const { return name_; }
    bool holdsTemplates() const { return templates_; }

    // Every object of the scene, parents before their children, in creation order.
    const std::vector<std::unique_ptr<GameObject>>& objects() const { return objects_; }
    std::vector<GameObject*> roots() const;
    // By full path from a root ("Canvas/Mainmenu").
    GameObject* find(const std::string& path) const;
    // Every object whose path is the given text or ends with "/" + text.
    std::vector<GameObject*> findByTail(const std::string& tail) const;

private:
    friend class Engine;
    std::string name_;
    bool templates_;
    std::vector<std::unique_ptr<GameObject>> objects_;
};

} // namespace eng
