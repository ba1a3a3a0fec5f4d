// ObjectSink: where a loader puts the objects of a file. A scene's objects go straight into
// the engine's active scene (inside the build the loader holds open), copies of templates by
// the engine's own instantiate. A template's objects go to a staging area first, which owns
// them and never lets them wake: only a template that was read without error is copied into
// the engine's template store, so a broken file leaves nothing behind there.
#pragma once

#include "engine/core/Scene.h"

#include <memory>
#include <string>
#include <vector>

namespace eng {

class Engine;
class GameObject;

class ObjectSink {
  public:
    virtual ~ObjectSink() = default;
    // A new object under parent, or a root of the file.
    virtual GameObject* make(const std::string& name, GameObject* parent) = 0;
    // A copy of a stored template under parent, or as a root.
    virtual GameObject* copy(GameObject& original, GameObject* parent) = 0;
};

class SceneSink final : public ObjectSink {
  public:
    explicit SceneSink(Engine& engine) : engine_(engine) {}
    GameObject* make(const std::string& name, GameObject* parent) override;
    GameObject* copy(GameObject& original, GameObject* parent) override;

  private:
    Engine& engine_;
};

class StagingArea final : public ObjectSink {
  public:
    explicit StagingArea(Engine& engine);
    ~StagingArea() override;
    GameObject* make(const std::string& name, GameObject* parent) override;
    GameObject* copy(GameObject& original, GameObject* parent) override;

  private:
    Engine& engine_;
    Scene scene_; // holds templates, so the engine treats what is staged here as never live
    std::vector<std::unique_ptr<GameObject>> objects_;
};

} // namespace eng
