// ScriptTarget: the object an input script's PATH names, looked up once and then followed.
// A PATH is an object's full path from the scene root or any tail of it ("LevelLock_4").
// Building the path of every object is the cost of a lookup (thousands in a level), so the
// objects that match are kept and only looked up again when the scene may hold other ones:
// after a scene load, when an object is created or destroyed, or when a match dies. Which of
// the matches is meant is decided afresh on each call, since that depends on what is active.
//
// Promises:
// - A full path wins over longer paths that merely end with it.
// - Among several matches, the one active in the hierarchy is meant; several active ones, or
//   several matches none of which is active, are ambiguous.
// - Objects are renamed and moved to other parents only while a scene is built, so a rename
//   alone does not make the matches be looked up again.
#pragma once

#include "engine/core/Ref.h"

#include <cstddef>
#include <string>
#include <vector>

namespace eng {
class Engine;
class GameObject;
} // namespace eng

namespace tools {

class ScriptTarget {
  public:
    explicit ScriptTarget(std::string path = {}) : path_(std::move(path)) {}

    const std::string& path() const { return path_; }
    // The one object the path names now; null when none or several do (see problem()).
    eng::GameObject* resolve(eng::Engine& engine);
    // Why resolve() found nothing: "no object ..." or "... is ambiguous: ...".
    std::string problem(eng::Engine& engine);

  private:
    bool stale(eng::Engine& engine) const;
    void lookUp(eng::Engine& engine);
    // The live matches, and of those the ones active in the hierarchy.
    void live(std::vector<eng::GameObject*>& all, std::vector<eng::GameObject*>& active) const;

    std::string path_;
    std::vector<eng::Ref<eng::GameObject>> matches_;
    bool lookedUp_ = false;
    // What the scene looked like at the lookup: any change to these may bring new matches.
    int loads_ = 0;
    std::size_t objectCount_ = 0;
    eng::Ref<eng::GameObject> newest_;
};

// A one-off lookup of PATH: the object, or null with the reason in WHY.
eng::GameObject* findScriptTarget(eng::Engine& engine, const std::string& path, std::string& why);

} // namespace tools
