// Engine: the context every component sees. It owns the scenes and their objects, time, the
// log, the registry, the scene manager, the settings store and the services the platform
// adds, and runs the frame in the order written at the top of Engine.cpp. Nothing here is
// process-wide: a test can run an engine of its own, and a second engine shares nothing.
#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Registry.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Sequence.h"
#include "engine/core/System.h"
#include "engine/core/Time.h"

#include <exception>
#include <memory>
#include <typeindex>
#include <unordered_map>
#include <vector>

namespace eng {

class Settings;

class Engine {
public:
    Engine();
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    Log& log() { return log_; }
    Time& time() { return time_; }
    Registry& registry() { return registry_; }
    SceneManager& scenes() { return scenes_; }
    // The settings store. The application (or the test) installs it before the first scene.
    Settings& settings();
    bool hasSettings() const { return settings_ != nullptr; }
    void setSettings(std::shared_ptr<Settings> settings) { settings_ = std::move(settings); }

    // Services the platform layers add (physics world, renderer, input, audio ...).
    template <class S> S* service() const {
        auto it = services_.find(std::type_index(typeid(S)));
        return it == services_.end() ? nullptr : static_cast<S*>(it->second.get());
    }
    template <class S> S& addService(std::shared_ptr<S> s) {
        S& ref = *s;
        services_[std::type_index(typeid(S))] = std::move(s);
        return ref;
    }
    // A system takes part in every frame; it must outlive the engine or be removed.
    void addSystem(System* system) { systems_.push_back(system); }
    void removeSystem(System* system);
    const std::vector<System*>& systems() const { return systems_; }

    // One frame of realDelta seconds of real time.
    void frame(float realDelta);
    // Applies a pending scene load now (what the end of a frame does).
    void applyPendingScene();
    void requestQuit() { quitRequested_ = true; }
    bool quitRequested() const { return quitRequested_; }

    Scene& scene() { return *scene_; }
    Scene& templates() { return *templates_; }

    // --- objects ---------------------------------------------------------------------
    // A new object in the active scene (or under parent). Outside a build it is live at once.
    GameObject* createObject(const std::string& name, GameObject* parent = nullptr);
    // A new stored original in the template store (never awake).
    GameObject* createTemplate(const std::string& name, GameObject* parent = nullptr);
    // Frees a stored root template and everything below it at once. Templates never woke, so
    // no hook runs; Refs to them read empty. Anything but a template root: nothing happens.
    void dropTemplate(GameObject& root);
    // A copy of a template or a live object at the original's own position and rotation
    // (under parent, when given); references inside the copied tree point into the copy.
    // The copy's awake and onEnable run inside the call.
    GameObject* instantiate(GameObject& original, GameObject* parent = nullptr);
    // Marks for destruction at the end of the frame. Empty or dead: nothing happens.
    void destroy(GameObject* object);
    void destroy(Component* component);
    // The first object active in the hierarchy with the tag, or nullptr.
    GameObject* findWithTag(const std::string& tag) const;
    std::vector<GameObject*> findAllWithTag(const std::string& tag) const;

    // While a build is open (scene load, copy) new objects and components wait; closing the
    // outermost build awakes what it made, in creation order.
    void beginBuild() { ++building_; }
    void endBuild();
    bool building() const { return building_ > 0; }

    // Runs one callback of a component; a MissingReference (or any other exception) is
    // logged once, naming component, callback and field, and the callback ends there.
    template <class F> bool guarded(Component& c, const char* callback, F&& f) {
        try {
            f();
            return true;
        } catch (...) {
            reportFailure(c, callback, std::current_exception());
            return false;
        }
    }
    void reportFailure(Component& c, const char* callback, std::exception_ptr e);

    // --- sequences -------------------------------------------------------------------
    void startSequence(Component& host, Sequence&& sequence, const char* name);
    void stopSequences(Component& host);
    std::size_t runningSequences() const { return sequences_.size(); }

    // --- lifecycle, used by GameObject and Component ------------------------------------
    void objectActivated(GameObject& object);
    void objectDeactivated(GameObject& object);
    void objectReparented(GameObject& object);
    void componentAdded(Component& component);
    void componentEnabledChanged(Component& component);
    std::size_t liveComponentCount() const { return live_.size(); }
    // Counts every change that can end a component's life in the scene or free it: enabling
    // and disabling, activation in the hierarchy, destruction. While it stands still, a
    // component found enabled, active and alive before still is, so checks of hundreds of
    // them at once (the physics world's still colliders) can be skipped.
    unsigned long long lifeChanges() const { return lifeChanges_; }

private:
    struct RunningSequence {
        Ref<Component> host;
        unsigned epoch;
        Sequence::Handle handle;
        double wakeAt;
        long long suspendedFrame;
        const char* name;
        bool stopped;
    };

    void runStarts();
    void runFixedSteps();
    template <class Hook>
    void runHook(const char* name, Hook hook, const std::vector<Component*>& list);
    void resumeSequences();
    void dropStoppedSequences();
    void destroyMarked();
    void destroyTree(GameObject& object);
    void wake(GameObject& object);
    void setHierarchyActive(GameObject& object, bool active);
    void freeDead();
    void awakeComponent(Component& c);
    void enableComponent(Component& c);
    void disableComponent(Component& c);
    void propagateActive(GameObject& object, bool parentActive);
    bool resume(std::size_t index);
    void unloadScene();
    GameObject* copyTree(GameObject& original, GameObject* parent, CloneMap& map,
                         std::vector<std::pair<Component*, const Component*>>& pairs);

    Log log_;
    Time time_;
    Registry registry_;
    SceneManager scenes_;
    std::shared_ptr<Settings> settings_;
    std::unordered_map<std::type_index, std::shared_ptr<void>> services_;
    std::vector<System*> systems_;
    std::unique_ptr<Scene> scene_;
    std::unique_ptr<Scene> templates_;

    std::vector<Component*> live_;    // awoken components, in awake order
    // The live components whose type overrides each frame hook, in the same order.
    std::vector<Component*> fixedUpdaters_;
    std::vector<Component*> updaters_;
    std::vector<Component*> lateUpdaters_;
    std::vector<Component*> pendingStart_;
    std::vector<GameObject*> destroyQueue_;
    std::vector<Component*> componentDestroyQueue_;
    std::vector<GameObject*> builtWhileBuilding_;
    std::vector<RunningSequence> sequences_;
    int building_ = 0;
    unsigned long long lifeChanges_ = 0;
    bool quitRequested_ = false;
};

// Shorthands for game code.
inline Engine& Component::engine() const { return gameObject_->engine(); }

} // namespace eng
