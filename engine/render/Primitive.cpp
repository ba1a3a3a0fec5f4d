#include "engine/render/Primitive.h"

#include "engine/core/Engine.h"
#include "engine/render/MeshRenderer.h"

namespace eng {

GameObject* makePrimitive(Engine& engine, const std::string& mesh, glm::vec3 size, glm::vec4 color,
                          GameObject* parent) {
    GameObject* go = engine.createObject(mesh, parent);
    // Filled in before it joins, so the first frame already sees the right shape.
    auto made = engine.registry().find(std::type_index(typeid(MeshRenderer)));
    std::unique_ptr<Component> c =
        made ? engine.registry().create(*made) : std::make_unique<MeshRenderer>();
    auto* mr = static_cast<MeshRenderer*>(c.get());
    mr->mesh = mesh;
    mr->size = size;
    mr->color = color;
    go->addComponent(std::move(c));
    return go;
}

} // namespace eng
