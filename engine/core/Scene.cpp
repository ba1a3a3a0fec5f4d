/*
 * Searches the scene's flat object list by hierarchy path. Roots are the objects whose Transform
 * has no parent. Full paths start from a root, while tails may match at any depth.
 */
#include "engine/core/Scene.h"

#include "engine/core/GameObject.h"

namespace eng {

Scene::~Scene() = default;

std::vector<GameObject*> Scene::roots() const {
    std::vector<GameObject*> out;
    for (const auto& o : objects_)
        if (!o->transform().parent()) out.push_back(o.get());
    return out;
}

GameObject* Scene::find(const std::string& path) const {
    std::size_t slash = path.find('/');
    // "Canvas/Menu/Play" gives "Canvas" and leaves "Menu/Play"; without a slash the whole path is
    // the head.
    std::string head = path.substr(0, slash);
    for (const auto& o : objects_) {
        if (o->transform().parent() || o->name() != head) continue;
        if (slash == std::string::npos) return o.get();
        // Roots may share a name, so a miss moves on to the next one.
        if (GameObject* found = o->find(path.substr(slash + 1))) return found;
    }
    return nullptr;
}

std::vector<GameObject*> Scene::findByTail(const std::string& tail) const {
    std::vector<GameObject*> out;
    if (tail.empty()) return out;
    for (const auto& o : objects_) {
        if (o->destroyed()) continue;
        std::string p = o->path();
        // The slash test keeps matches to whole names: "Menu/Play" fits "Canvas/Menu/Play" but not
        // "Canvas/MainMenu/Play".
        if (p == tail || (p.size() > tail.size() && p.compare(p.size() - tail.size(), tail.size(), tail) == 0 &&
                          p[p.size() - tail.size() - 1] == '/'))
            out.push_back(o.get());
    }
    return out;
}

} // namespace eng
