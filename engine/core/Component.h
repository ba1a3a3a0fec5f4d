// Component: a piece of behaviour or data on a GameObject. The engine calls its hooks in the
// order written at the top of Engine.cpp: awake and onEnable when the object first becomes
// active, start before the first update, then fixedUpdate/update/lateUpdate every frame while
// the component is enabled and its object active in the hierarchy; onDisable and onDestroy on
// the way out. A hook that raises MissingReference is cut short and logged, nothing more.
#pragma once

#include "engine/core/Object.h"
#include "engine/core/Ref.h"

#include <string>

namespace eng {

class Collider;
class Engine;
class GameObject;
class Log;
class Sequence;
class Settings;
class Time;
class Transform;
struct TypeInfo;

class Component : public Object {
public:
    Component() = default;
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;
    ~Component() override = default;

    virtual void awake() {}
    virtual void onEnable() {}
    virtual void start() {}
    virtual void fixedUpdate() {}
    virtual void update() {}
    virtual void lateUpdate() {}
    virtual void onDisable() {}
    virtual void onDestroy() {}
    virtual void onTriggerEnter(Collider&) {}
    virtual void onTriggerStay(Collider&) {}
    virtual void onTriggerExit(Collider&) {}

    GameObject& gameObject() const { return *gameObject_; }
    Transform& transform() const;
    Engine& engine() const;
    Time& time() const;
    Log& log() const;
    Settings& store() const;

    bool enabled() const { return enabled_; }
    // Enabling a component of an active object calls onEnable at once; disabling, onDisable.
    void setEnabled(bool on);
    bool isActiveAndEnabled() const;
    // Marked for destruction at the end of this frame (itself or its object), or already gone.
    bool destroyed() const;

    // The name the registry knows this type by ("GamePlay"), for logs and scene files.
    const char* typeName() const;
    const TypeInfo* typeInfo() const { return type_; }

    template <class T> T* getComponent() const;

    // Starts a timed sequence on this component: it runs at once up to its first wait and
    // ends when this component's object is deactivated or destroyed.
    void startSequence(Sequence&& sequence, const char* name = "sequence");
    // Ends every sequence this component started.
    void stopAllSequences();

private:
    friend class Engine;
    friend class GameObject;
    friend class Registry;
    GameObject* gameObject_ = nullptr;
    const TypeInfo* type_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool onEnableCalled_ = false;
    bool destroyed_ = false;
    bool dead_ = false; // freed at the end of this frame; lists drop it before it goes
};

// The base of the game's own scripts. Engine components derive from Component directly.
class Behaviour : public Component {};

} // namespace eng
