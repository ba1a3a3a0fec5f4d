/*
 * Copies an object tree in two passes that share the clone map and a list of component pairs. The
 * first walks the original depth first, making objects and components and recording what became of
 * each. The second copies registered fields with the finished map, so a field on the root can
 * refer to a grandchild.
 */
#include "engine/scene/TreeCopy.h"

#include "engine/core/Engine.h"

#include <utility>
#include <vector>

namespace eng {

namespace {

using Pairs = std::vector<std::pair<Component*, const Component*>>;

GameObject* copyObjects(Engine& engine, const GameObject& original, GameObject* parent,
                        const TreeCopy::Make& make, CloneMap& map, Pairs& pairs) {
    GameObject* copy = make(original.name(), parent);
    copy->setTag(original.tag());
    copy->setActive(original.activeSelf());
    Transform& t = copy->transform();
    t.setLocalPosition(original.transform().localPosition());
    t.setLocalRotation(original.transform().localRotation());
    t.setLocalScale(original.transform().localScale());
    map[&original] = copy;
    // Mapped by hand because the loop below skips the transform; otherwise references to it would
    // have no entry.
    map[&original.transform()] = &t;
    for (const auto& c : original.components()) {
        if (c.get() == &original.transform() || c->destroyed())
            continue;
        // Without type info there is nothing to create from; the component is left out of map and
        // pairs, and copying goes on.
        if (!c->typeInfo()) {
            engine.log().error(std::string("cannot copy unregistered component ") + c->typeName() +
                               " of '" + original.path() + "'");
            continue;
        }
        Component* dst = copy->addComponent(engine.registry().create(*c->typeInfo()));
        dst->setEnabled(c->enabled());
        map[c.get()] = dst;
        // Only components with type info get here, so the field pass dereferences typeInfo()
        // unchecked.
        pairs.emplace_back(dst, c.get());
    }
    // A destroyed child is skipped with its whole subtree.
    for (Transform* child : original.transform().children())
        if (!child->gameObject().destroyed())
            copyObjects(engine, child->gameObject(), copy, make, map, pairs);
    return copy;
}

} // namespace

GameObject* TreeCopy::copy(Engine& engine, const GameObject& original, GameObject* parent,
                           const Make& make, CloneMap& map) {
    Pairs pairs;
    GameObject* root = copyObjects(engine, original, parent, make, map, pairs);
    // Fields only once the whole tree exists, so that every inner reference finds its copy.
    for (auto& [dst, src] : pairs)
        for (const auto& f : src->typeInfo()->fields)
            f.copy(*dst, *src, map);
    return root;
}

} // namespace eng
