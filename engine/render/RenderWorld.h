// RenderWorld: what there is to draw in one engine. Every MeshRenderer, Camera,
// DirectionalLight and RenderSettings joins in its onEnable and leaves in its onDisable (or
// when it dies), so the lists hold exactly the enabled components on objects active in the
// hierarchy, and the renderer never walks the scene or holds a component that is gone.
// One per engine, made on first use as an engine service.
#pragma once

#include <algorithm>
#include <cstdint>
#include <vector>

namespace eng {

class Camera;
class DirectionalLight;
class Engine;
class MeshRenderer;
class RenderSettings;

class RenderWorld {
public:
    static RenderWorld& of(Engine& engine);

    // Order does not matter for meshes (the renderer sorts them), so leaving is O(1).
    void add(MeshRenderer& mesh);
    void remove(MeshRenderer& mesh);
    const std::vector<MeshRenderer*>& meshes() const { return meshes_; }
    // A number no other joining has had, in any world, for the mesh in that slot: a renderer
    // made where a destroyed one lay is still told apart from it.
    std::uint64_t joinOf(std::size_t slot) const {
        return slot < joins_.size() ? joins_[slot] : 0;
    }

    // Cameras, lights and settings keep the order they were enabled in: the first light and
    // the first settings are the ones in use, and cameras of equal depth draw in that order.
    template <class T> static void join(std::vector<T*>& list, T* item) {
        if (std::find(list.begin(), list.end(), item) == list.end())
            list.push_back(item);
    }
    template <class T> static void leave(std::vector<T*>& list, T* item) {
        list.erase(std::remove(list.begin(), list.end(), item), list.end());
    }
    std::vector<Camera*> cameras;
    std::vector<DirectionalLight*> lights;
    std::vector<RenderSettings*> settings;

private:
    std::vector<MeshRenderer*> meshes_;
    std::vector<std::uint64_t> joins_; // beside meshes_
};

} // namespace eng
