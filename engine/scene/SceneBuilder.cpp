/*
 * Turns a parsed scene or template into live objects in two passes. The first walks the JSON,
 * makes objects through the sink and components through the registry, and queues each component
 * field in pending_ unread. The second, readFields, runs once the whole tree stands, so a
 * reference may name an object that comes later in the file. Errors travel up as false or nullptr,
 * and the first one is kept with a JSON pointer to its place. The functions here reset neither
 * that error nor the roots and queued fields, so a builder serves one document.
 */
#include "engine/scene/SceneBuilder.h"

#include "engine/core/Engine.h"
#include "engine/scene/ObjectBudget.h"
#include "engine/scene/ObjectSink.h"

#include <algorithm>
#include <cstring>
#include <initializer_list>

namespace eng {

namespace {

using nlohmann::json;

std::string quoted(const std::string& s) {
    return "\"" + s + "\"";
}

// A JSON pointer token (RFC 6901): "~" and "/" escaped.
std::string token(const std::string& key) {
    std::string out;
    // One pass over the characters, so the "~" of a fresh escape is not escaped again: "a/b~c"
    // becomes "a~1b~0c".
    for (char c : key) {
        if (c == '~')
            out += "~0";
        else if (c == '/')
            out += "~1";
        else
            out += c;
    }
    return out;
}

std::string child(const std::string& at, const std::string& key) {
    return at + "/" + token(key);
}
// Array elements count from 0, as JSON pointers do: the third object of a scene is "/objects/2".
std::string child(const std::string& at, std::size_t index) {
    return at + "/" + std::to_string(index);
}

bool oneOf(const std::string& key, std::initializer_list<const char*> keys) {
    return std::any_of(keys.begin(), keys.end(), [&](const char* k) { return key == k; });
}

// Transform values are plain numbers; nothing in them may refer to anything.
class NoReferences final : public FieldContext {
  public:
    // Handed to the vector reader in transform, so a reference string there ends in this error
    // instead of a lookup.
    Object* resolve(const std::string&, std::string& error) override {
        error = "expected numbers";
        return nullptr;
    }
};

// A list field reports "element 2: why"; the element belongs in the pointer instead.
void moveElementsIntoPointer(std::string& pointer, std::string& reason) {
    static const std::string prefix = "element ";
    // Nested lists report one prefix per level, hence the loop: pointer "/a" with reason "element
    // 2: element 0: bad" ends as "/a/2/0" and "bad". A reason with no digits or no ": " after the
    // prefix is ordinary text and stays as it is.
    while (reason.rfind(prefix, 0) == 0) {
        std::size_t i = prefix.size();
        while (i < reason.size() && reason[i] >= '0' && reason[i] <= '9')
            ++i;
        if (i == prefix.size() || reason.compare(i, 2, ": ") != 0)
            return;
        pointer += "/" + reason.substr(prefix.size(), i - prefix.size());
        reason.erase(0, i + 2);
    }
}

} // namespace

SceneBuilder::SceneBuilder(Engine& engine, ObjectSink& sink, TemplateSource templates)
    : engine_(engine), sink_(sink), templates_(std::move(templates)) {}

// Returns false so that a check can report and leave in one statement; failed does the same for
// functions that return an object. Callers further up just pass the result on.
bool SceneBuilder::fail(const std::string& pointer, const std::string& reason) {
    if (failed_)
        return false; // the first failure is the one to tell
    failed_ = true;
    errorPointer_ = pointer;
    errorReason_ = reason;
    return false;
}

GameObject* SceneBuilder::failed(const std::string& pointer, const std::string& reason) {
    fail(pointer, reason);
    return nullptr;
}

// An empty pointer means the document itself, so the reason then stands alone; otherwise it reads
// like "/objects/0: missing "name"".
std::string SceneBuilder::error() const {
    return errorPointer_.empty() ? errorReason_ : errorPointer_ + ": " + errorReason_;
}

// Accepts exactly one key at the root. It must run before the callers index the root, since
// operator[] on a const json requires the key to exist.
bool SceneBuilder::rootKeys(const json& root, const char* required) {
    if (!root.is_object())
        return fail("", "the root must be an object");
    if (!root.contains(required))
        return fail("", "missing " + quoted(required));
    for (auto it = root.begin(); it != root.end(); ++it)
        if (it.key() != required)
            return fail(child("", it.key()), "unknown key " + quoted(it.key()));
    return true;
}

// An empty array is a valid scene without roots. When an object fails, the loop ends and no field
// is read; objects already made stay with the sink.
bool SceneBuilder::buildScene(const json& root) {
    if (!rootKeys(root, "objects"))
        return false;
    const json& objects = root["objects"];
    if (!objects.is_array())
        return fail("/objects", "expected an array");
    for (std::size_t i = 0; i < objects.size(); ++i)
        if (!object(objects[i], child("/objects", i), nullptr))
            return false;
    return readFields();
}

bool SceneBuilder::buildTemplate(const json& root) {
    if (!rootKeys(root, "object"))
        return false;
    return object(root["object"], "/object", nullptr) && readFields();
}

// Makes one object and, by recursion, its children; a null parent makes it a root of the file.
// Keys, name and budget are checked before the sink is asked for anything, so a mistake in those
// makes no object. Later failures return nullptr with the object already made.
GameObject* SceneBuilder::object(const json& j, const std::string& at, GameObject* parent) {
    if (!j.is_object())
        return failed(at, "expected an object");
    // Decided before the key check, because a use allows other keys: "set" is welcome there,
    // "rect" and "children" are not.
    if (j.contains("use"))
        return use(j, at, parent);
    for (auto it = j.begin(); it != j.end(); ++it)
        if (!oneOf(it.key(),
                   {"name", "tag", "active", "transform", "rect", "components", "children"}))
            return failed(child(at, it.key()), "unknown key " + quoted(it.key()));
    if (!j.contains("name"))
        return failed(at, "missing \"name\"");
    std::string objectName;
    if (!name(j["name"], child(at, "name"), objectName))
        return nullptr;

    if (budget_ && !budget_->take(1))
        return failed(at, budget_->refusal());
    GameObject* go = sink_.make(objectName, parent);
    // Only roots are listed; the resolver gets this list and reaches deeper objects by path from
    // it.
    if (!parent)
        roots_.push_back(go);
    if (!common(*go, j, at))
        return nullptr;

    if (j.contains("rect")) {
        const TypeInfo* rect = engine_.registry().find("RectTransform");
        if (!rect)
            return failed(child(at, "rect"), "no component type \"RectTransform\" is registered");
        // The type is given here, so the value of "rect" holds fields directly and needs no "type"
        // key.
        if (!component(*go, j["rect"], child(at, "rect"), rect))
            return nullptr;
    }
    if (j.contains("components")) {
        const json& list = j["components"];
        const std::string listAt = child(at, "components");
        if (!list.is_array())
            return failed(listAt, "expected an array");
        for (std::size_t i = 0; i < list.size(); ++i)
            if (!component(*go, list[i], child(listAt, i), nullptr))
                return nullptr;
    }
    if (j.contains("children")) {
        const json& list = j["children"];
        const std::string listAt = child(at, "children");
        if (!list.is_array())
            return failed(listAt, "expected an array");
        for (std::size_t i = 0; i < list.size(); ++i)
            if (!object(list[i], child(listAt, i), go))
                return nullptr;
    }
    return go;
}

// Copies a template and then applies what the file says about this copy, in the order name, tag,
// active, transform, components, set. What the file leaves out stays as the copy came.
GameObject* SceneBuilder::use(const json& j, const std::string& at, GameObject* parent) {
    for (auto it = j.begin(); it != j.end(); ++it)
        if (!oneOf(it.key(), {"use", "name", "tag", "active", "transform", "components", "set"}))
            return failed(child(at, it.key()),
                          "unknown key " + quoted(it.key()) + " beside \"use\"");
    const json& u = j["use"];
    const std::string useAt = child(at, "use");
    // The string check comes first because get_ref throws on a value of another type.
    if (!u.is_string() || u.get_ref<const std::string&>().rfind('$', 0) != 0)
        return failed(useAt, "expected \"$TemplateName\"");
    std::string newName;
    if (j.contains("name") && !name(j["name"], child(at, "name"), newName))
        return nullptr;

    std::string why;
    GameObject* original =
        templates_(u.get_ref<const std::string&>().substr(1), TemplateUse::Copy, why);
    if (!original)
        return failed(useAt, why);
    // The whole template tree is paid for before the copy is made: one with 40 objects takes 40
    // from the budget, or none if fewer are left.
    if (budget_ && !budget_->takeTree(*original))
        return failed(useAt, budget_->refusal());
    GameObject* go = sink_.copy(*original, parent);
    if (!parent)
        roots_.push_back(go);
    if (j.contains("name"))
        go->setName(newName);
    if (!common(*go, j, at))
        return nullptr;
    if (j.contains("components")) {
        // Added to the copy's root, after the template's own.
        const json& list = j["components"];
        const std::string listAt = child(at, "components");
        if (!list.is_array())
            return failed(listAt, "expected an array");
        for (std::size_t i = 0; i < list.size(); ++i)
            if (!component(*go, list[i], child(listAt, i), nullptr))
                return nullptr;
    }
    // Last on purpose: the overrides can then reach components added just above, and since fields
    // are read in the order they were queued, a value from "set" is read after one from
    // "components" for the same field.
    return !j.contains("set") || overrides(*go, j["set"], child(at, "set")) ? go : nullptr;
}

// "set": [{"path": "Panel/Timer", "type": "Timer", FIELD: VALUE, ...}, ...] fills fields of
// the copy's components, so that one shared template can carry per-scene values.
bool SceneBuilder::overrides(GameObject& copy, const json& list, const std::string& at) {
    if (!list.is_array())
        return fail(at, "expected an array");
    for (std::size_t i = 0; i < list.size(); ++i) {
        const json& o = list[i];
        const std::string oAt = child(at, i);
        if (!o.is_object())
            return fail(oAt, "expected an object");
        GameObject* target = &copy;
        if (o.contains("path")) {
            if (!o["path"].is_string())
                return fail(child(oAt, "path"), "expected a string");
            const std::string& path = o["path"].get_ref<const std::string&>();
            // The path is looked up within the copy, so it starts below the copy's root; a missing
            // or empty path means that root itself.
            if (!path.empty() && !(target = copy.find(path)))
                return fail(child(oAt, "path"), "the copy has no object " + quoted(path));
        }
        if (!o.contains("type") || !o["type"].is_string())
            return fail(child(oAt, "type"), "expected a component type name");
        const std::string& typeName = o["type"].get_ref<const std::string&>();
        const TypeInfo* type = engine_.registry().find(typeName);
        Component* c = nullptr;
        if (type)
            for (const auto& comp : target->components())
                if (comp->typeInfo() == type) {
                    // The first component of the type wins, so a second one of the same type on
                    // that object cannot be addressed.
                    c = comp.get();
                    break;
                }
        // An unknown type name also ends here, as c stays null. Past this point type is known to
        // be set.
        if (!c)
            return fail(child(oAt, "type"), quoted(target->path()) + " has no component " + quoted(typeName));
        for (auto it = o.begin(); it != o.end(); ++it) {
            const std::string& key = it.key();
            // These two choose the target, so fields by those names cannot be set this way.
            // "enabled" has no special meaning here, unlike in component, and is looked up as a
            // field.
            if (key == "path" || key == "type")
                continue;
            const FieldInfo* field = type->field(key);
            if (!field)
                return fail(child(oAt, key), type->name + " has no field " + quoted(key));
            pending_.push_back({c, field, &*it, child(oAt, key)});
        }
    }
    return true;
}

bool SceneBuilder::name(const json& j, const std::string& at, std::string& out) {
    if (!j.is_string())
        return fail(at, "expected a string");
    out = j.get<std::string>();
    // References such as "@path#Type" use both characters as separators, so a name that held one
    // could not be referred to.
    if (out.empty() || out.find_first_of("/#") != std::string::npos)
        return fail(at, "a name must not be empty or contain \"/\" or \"#\"");
    return true;
}

// Settings shared by new objects and template copies. A key that is absent changes nothing, so a
// copy keeps the template's own value.
bool SceneBuilder::common(GameObject& go, const json& j, const std::string& at) {
    if (j.contains("tag")) {
        if (!j["tag"].is_string())
            return fail(child(at, "tag"), "expected a string");
        go.setTag(j["tag"].get<std::string>());
    }
    if (j.contains("active")) {
        if (!j["active"].is_boolean())
            return fail(child(at, "active"), "expected true or false");
        go.setActive(j["active"].get<bool>());
    }
    return !j.contains("transform") || transform(go, j["transform"], child(at, "transform"));
}

// Applied at once instead of queued, since plain numbers need no other object. Each key stands
// alone: with only "position" given, a copy moves but keeps its rotation and scale.
bool SceneBuilder::transform(GameObject& go, const json& j, const std::string& at) {
    if (!j.is_object())
        return fail(at, "expected an object");
    NoReferences ctx;
    for (auto it = j.begin(); it != j.end(); ++it) {
        const std::string& key = it.key();
        if (!oneOf(key, {"position", "rotation", "scale"}))
            return fail(child(at, key), "unknown key " + quoted(key));
        glm::vec3 v(0.0f);
        std::string why;
        if (!FieldTraits<glm::vec3>::read(*it, v, ctx, why))
            return fail(child(at, key), why);
        Transform& t = go.transform();
        if (key == "position")
            t.setLocalPosition(v);
        else if (key == "rotation")
            t.setLocalEulerAngles(v);
        else
            t.setLocalScale(v);
    }
    return true;
}

// Adds one component and queues its fields. A null impliedType means the file must name the type;
// with a type given, a "type" key is treated like a field name.
bool SceneBuilder::component(GameObject& go, const json& j, const std::string& at,
                             const TypeInfo* impliedType) {
    if (!j.is_object())
        return fail(at, "expected an object");
    const TypeInfo* type = impliedType;
    if (!type) {
        if (!j.contains("type"))
            return fail(at, "missing \"type\"");
        const json& t = j["type"];
        if (!t.is_string())
            return fail(child(at, "type"), "expected a string");
        type = engine_.registry().find(t.get_ref<const std::string&>());
        if (!type)
            return fail(child(at, "type"),
                        "unknown component type " + quoted(t.get<std::string>()));
    }
    // Every key is checked before the component exists, so a typo costs nothing to undo.
    std::vector<std::pair<const FieldInfo*, const json*>> fields;
    for (auto it = j.begin(); it != j.end(); ++it) {
        const std::string& key = it.key();
        if (key == "type" && !impliedType)
            continue;
        if (key == "enabled") {
            // Only checked here, because there is no component yet to switch; the value is applied
            // once it has been added.
            if (!it->is_boolean())
                return fail(child(at, key), "expected true or false");
            continue;
        }
        const FieldInfo* field = type->field(key);
        if (!field)
            return fail(child(at, key), type->name + " has no field " + quoted(key));
        fields.emplace_back(field, &*it);
    }
    Component* c = go.addComponent(engine_.registry().create(*type));
    if (j.contains("enabled"))
        c->setEnabled(j["enabled"].get<bool>());
    // The queue keeps pointers into the JSON document, not copies, so the document must stay
    // unchanged until readFields has run. Keys come in the order of the json object, which sorts
    // them, not in the order of the file.
    for (auto& [field, value] : fields)
        pending_.push_back({c, field, value, child(at, field->name)});
    return true;
}

// Second pass, to be run after all objects exist. It stops at the first field that cannot be read;
// fields before it have already been set.
bool SceneBuilder::readFields() {
    ReferenceResolver ctx(engine_.registry(), roots_, templates_);
    for (const PendingField& p : pending_) {
        // Set anew for each field, because "@./" paths start at the object that holds the
        // component being filled.
        ctx.holder = &p.component->gameObject();
        std::string why;
        if (!p.field->read(*p.component, *p.value, ctx, why)) {
            std::string pointer = p.pointer;
            moveElementsIntoPointer(pointer, why);
            return fail(pointer, why);
        }
    }
    return true;
}

} // namespace eng
