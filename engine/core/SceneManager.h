// SceneManager: load(name) and reload() take effect at the end of the frame in which they are
// asked for. The old scene is destroyed, the new one built by the loader the application
// installs (engine/scene reads scene files) and awoken like any scene.
#pragma once

#include <functional>
#include <string>

namespace eng {

class Engine;

class SceneManager {
public:
    // Builds the named scene's objects into the engine's (empty, just created) active scene.
    // Returns false when the scene cannot be built; the error is already logged.
    using Loader = std::function<bool(Engine&, const std::string& name)>;

    void setLoader(Loader loader) { loader_ = std::move(loader); }
    void load(const std::string& name) { pending_ = name; hasPending_ = true; }
    void reload();
    bool hasPending() const { return hasPending_; }
    const std::string& pendingName() const { return pending_; }
    // The scene that is up now ("" before the first load).
    const std::string& activeName() const { return active_; }
    // How many scenes have been loaded so far, counting reloads.
    int loadCount() const { return loadCount_; }
    // Whether the last load succeeded.
    bool lastLoadFailed() const { return lastFailed_; }

private:
    friend class Engine;
    Loader loader_;
    std::string pending_;
    std::string active_;
    bool hasPending_ = false;
    bool lastFailed_ = false;
    int loadCount_ = 0;
};

} // namespace eng
