/*
 * Splits a reference into a path and an optional component type, walks the path one name at a time
 * and then picks the component. The first character decides the route: "$" goes to the template
 * source, "@" to the walk, and other text is refused. Each failure returns nullptr with the reason
 * in error. The answer depends on holder, which the caller sets before resolving, and on the
 * roots, which are read by reference at the time of the call.
 */
#include "engine/scene/ReferenceResolver.h"

#include "engine/core/Registry.h"

namespace eng {

namespace {

std::string quoted(const std::string& s) {
    return "\"" + s + "\"";
}

} // namespace

Object* ReferenceResolver::resolve(const std::string& reference, std::string& error) {
    if (!reference.empty() && reference[0] == '$')
        return templates_(reference.substr(1), TemplateUse::Reference, error);
    if (reference.empty() || reference[0] != '@') {
        error =
            quoted(reference) + " is not a reference (\"@path\", \"@path#Type\" or \"$template\")";
        return nullptr;
    }
    // For "@A/B#T" the body is "A/B#T" and hash is 3, so the walk gets "A/B" and the type name is
    // "T". Without "#", hash is npos and substr keeps the whole body.
    const std::string body = reference.substr(1);
    const std::size_t hash = body.find('#');
    GameObject* go = walk(reference, body.substr(0, hash), error);
    if (!go)
        return nullptr;
    if (hash == std::string::npos)
        return go;

    const std::string typeName = body.substr(hash + 1);
    const TypeInfo* type = registry_.find(typeName);
    if (!type) {
        // Reached only when the registry has no type of this name; the transform comes from the
        // object itself, not from its component list.
        if (typeName == "Transform")
            return &go->transform();
        error = "unknown component type " + quoted(typeName) + " in " + quoted(reference);
        return nullptr;
    }
    // The type must match exactly, and the first live component of that type wins.
    for (const auto& c : go->components())
        if (c->typeInfo() == type && !c->destroyed())
            return c.get();
    error = "no " + typeName + " component on " + quoted(go->path());
    return nullptr;
}

GameObject* ReferenceResolver::walk(const std::string& reference, const std::string& path,
                                    std::string& error) {
    GameObject* at = nullptr; // nullptr: among the file's roots
    std::size_t start = 0;
    if (path.rfind("./", 0) == 0) {
        if (!holder) {
            error = quoted(reference) + " is relative, but nothing holds it";
            return nullptr;
        }
        at = holder;
        start = 2;
        // "@./" alone names the holder itself.
        if (start == path.size())
            return at;
    }
    while (true) {
        const std::size_t slash = path.find('/', start);
        const std::string name =
            path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
        GameObject* found = nullptr;
        int matches = 0;
        auto consider = [&](GameObject& candidate) {
            if (candidate.destroyed() || candidate.name() != name)
                return;
            // Counting goes on after the first match, so that the error can say how many there
            // are.
            if (++matches == 1)
                found = &candidate;
        };
        if (at) {
            for (Transform* child : at->transform().children())
                consider(child->gameObject());
        } else {
            for (GameObject* root : roots_)
                consider(*root);
        }
        // An empty name comes from "@", a doubled slash or a trailing one: "@A/" finds A, then
        // looks for "" and ends here.
        if (name.empty() || matches == 0) {
            error = "no object " + quoted(reference);
            return nullptr;
        }
        if (matches > 1) {
            error = quoted(reference) + " is ambiguous: " + std::to_string(matches) +
                    (at ? " objects named " + quoted(name) + " under " + quoted(at->path())
                        : " roots named " + quoted(name));
            return nullptr;
        }
        at = found;
        if (slash == std::string::npos)
            return at;
        start = slash + 1;
    }
}

} // namespace eng
