// SceneBuilder: one file's JSON -> objects, in two passes. The first makes every object and
// component in file order (through an ObjectSink) and checks every key; the second reads the
// field values through the registry, when every object a reference may name exists. The first
// bad input stops it and is kept as a JSON pointer and a reason; what was made until then is
// reachable from roots() for the caller to clean up.
#pragma once

#include "engine/scene/ReferenceResolver.h"

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace eng {

class Component;
class Engine;
class GameObject;
class ObjectBudget;
class ObjectSink;
struct FieldInfo;
struct TypeInfo;

class SceneBuilder {
  public:
    SceneBuilder(Engine& engine, ObjectSink& sink, TemplateSource templates);

    // {"objects": [OBJECT, ...]}
    bool buildScene(const nlohmann::json& root);
    // {"object": OBJECT}: roots() then holds the one root.
    bool buildTemplate(const nlohmann::json& root);

    const std::vector<GameObject*>& roots() const { return roots_; }
    // Every object this builder makes, and every template copy, is taken from BUDGET (which
    // must outlive the builder); without one there is no limit.
    void setBudget(ObjectBudget* budget) { budget_ = budget; }
    // "<pointer>: <reason>", or the reason alone for the whole document.
    std::string error() const;
    // Records a failure (the builder's own, or one it could not see itself); false.
    bool fail(const std::string& pointer, const std::string& reason);

  private:
    struct PendingField {
        Component* component;
        const FieldInfo* field;
        const nlohmann::json* value;
        std::string pointer;
    };

    bool rootKeys(const nlohmann::json& root, const char* required);
    GameObject* object(const nlohmann::json& j, const std::string& at, GameObject* parent);
    GameObject* use(const nlohmann::json& j, const std::string& at, GameObject* parent);
    bool overrides(GameObject& copy, const nlohmann::json& list, const std::string& at);
    bool component(GameObject& go, const nlohmann::json& j, const std::string& at,
                   const TypeInfo* impliedType);
    bool common(GameObject& go, const nlohmann::json& j, const std::string& at);
    bool transform(GameObject& go, const nlohmann::json& j, const std::string& at);
    bool name(const nlohmann::json& j, const std::string& at, std::string& out);
    bool readFields();
    GameObject* failed(const std::string& pointer, const std::string& reason);

    Engine& engine_;
    ObjectSink& sink_;
    TemplateSource templates_;
    std::vector<GameObject*> roots_;
    std::vector<PendingField> pending_;
    std::string errorPointer_;
    std::string errorReason_;
    bool failed_ = false;
    ObjectBudget* budget_ = nullptr;
};

} // namespace eng
