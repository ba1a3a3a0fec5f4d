// System: an engine service that takes part in the frame (input, physics, rendering, audio).
// The engine calls the hooks at fixed points of the frame order written in Engine.cpp.
#pragma once

namespace eng {

class Engine;

class System {
public:
    virtual ~System() = default;
    // Start of the frame, before any component runs: poll devices, advance networks.
    virtual void beginFrame(Engine&) {}
    // After every component's fixedUpdate of one fixed step: step the world, send triggers.
    virtual void fixedStep(Engine&, float /*dt*/) {}
    // After lateUpdate: draw.
    virtual void render(Engine&) {}
    // The current scene is about to be destroyed (a load or a reload).
    virtual void sceneUnloading(Engine&) {}
    // A new scene has been loaded and awoken.
    virtual void sceneLoaded(Engine&) {}
};

} // namespace eng
