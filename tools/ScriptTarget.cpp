/*
 * Finds the object a path names and remembers the matches, so that asking again each frame costs a
 * few comparisons. resolve repeats the search only when stale sees that the scene has changed, and
 * problem explains a failed resolve in words.
 */
#include "tools/ScriptTarget.h"

#include "engine/core/Engine.h"

namespace tools {

bool ScriptTarget::stale(eng::Engine& engine) const {
    if (!lookedUp_ || engine.scenes().loadCount() != loads_)
        return true;
    const auto& objects = engine.scene().objects();
    // Objects are appended as they are created and taken out as they die, so a new or dead
    // object changes the count or the newest one.
    if (objects.size() != objectCount_ || (objects.empty() ? nullptr : objects.back().get()) !=
                                              newest_.get())
        return true;
    // A match can die while another object's arrival keeps the count the same, so each is checked
    // as well.
    for (const auto& m : matches_)
        if (!m || m->destroyed())
            return true;
    return false;
}

void ScriptTarget::lookUp(eng::Engine& engine) {
    matches_.clear();
    std::vector<eng::GameObject*> found = engine.scene().findByTail(path_);
    std::vector<eng::GameObject*> exact;
    for (eng::GameObject* o : found)
        if (o->path() == path_)
            exact.push_back(o);
    // A single full-path match beats the tail matches. If "Play" finds both "Play" and
    // "Menu/Play", only the first is kept.
    if (exact.size() == 1)
        found = exact;
    for (eng::GameObject* o : found)
        if (!o->destroyed())
            matches_.emplace_back(o);
    const auto& objects = engine.scene().objects();
    lookedUp_ = true;
    loads_ = engine.scenes().loadCount();
    objectCount_ = objects.size();
    newest_ = objects.empty() ? nullptr : objects.back().get();
}

void ScriptTarget::live(std::vector<eng::GameObject*>& all,
                        std::vector<eng::GameObject*>& active) const {
    for (const auto& m : matches_) {
        eng::GameObject* o = m.get();
        if (!o || o->destroyed())
            continue;
        all.push_back(o);
        if (o->activeInHierarchy())
            active.push_back(o);
    }
}

eng::GameObject* ScriptTarget::resolve(eng::Engine& engine) {
    if (stale(engine))
        lookUp(engine);
    // A lone match counts even when inactive, which waiting for it to become active depends on.
    if (matches_.size() == 1)
        return matches_.front().get();
    eng::GameObject* only = nullptr;
    for (const auto& m : matches_)
        if (m->activeInHierarchy()) {
            // A second active match makes the path ambiguous, and null is returned instead of a
            // guess.
            if (only)
                return nullptr;
            only = m.get();
        }
    return only;
}

std::string ScriptTarget::problem(eng::Engine& engine) {
    // Resolving first refreshes the matches the message is built from, and gives empty text when
    // nothing is wrong.
    if (resolve(engine))
        return {};
    std::vector<eng::GameObject*> all, active;
    live(all, active);
    if (all.empty())
        return "no object '" + path_ + "' in scene '" + engine.scenes().activeName() + "'";
    // Several active ones are what is in the way; with none active, all of them are.
    const std::vector<eng::GameObject*>& named = active.size() > 1 ? active : all;
    std::string why = "'" + path_ + "' is ambiguous: " + std::to_string(named.size()) +
                      (named.size() == active.size() ? " active objects match (" : " objects match (");
    for (std::size_t i = 0; i < named.size() && i < 4; ++i)
        why += (i ? ", " : "") + named[i]->path();
    why += named.size() > 4 ? ", ...)" : ")";
    return why;
}

eng::GameObject* findScriptTarget(eng::Engine& engine, const std::string& path, std::string& why) {
    ScriptTarget target(path);
    eng::GameObject* found = target.resolve(engine);
    if (!found)
        why = target.problem(engine);
    return found;
}

} // namespace tools
