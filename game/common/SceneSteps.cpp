/*
 * Runs single scene steps through the engine's guard, so that a missing reference ends that step
 * and not the block around it. The two free functions below are unguarded: they raise
 * MissingReference to their caller, which can wrap them in run.
 */
#include "game/common/SceneSteps.h"

#include "engine/core/MissingReference.h"
#include "engine/physics/Animation.h"

namespace game {

void SceneSteps::setActive(const eng::Ref<eng::GameObject>& object, bool on) {
    run([&] { object->setActive(on); });
}

void SceneSteps::destroy(const eng::Ref<eng::GameObject>& object) {
    // Needs no guard: get() hands over a plain pointer and nothing here dereferences it.
    host_.engine().destroy(object.get());
}

void SceneSteps::copy(const eng::Ref<eng::GameObject>& original) {
    run([&] { host_.engine().instantiate(*original); });
}

void SceneSteps::copy(const eng::List<eng::Ref<eng::GameObject>>& originals, long long index) {
    // The index is looked up inside the guarded step, so an index past the end is caught there
    // too.
    run([&] { host_.engine().instantiate(*originals[index]); });
}

eng::GameObject& requireTagged(eng::Engine& engine, const std::string& tag) {
    eng::GameObject* found = engine.findWithTag(tag);
    if (!found) {
        const std::string what = "tag \"" + tag + "\"";
        throw eng::MissingReference(what.c_str(), "matches no active object");
    }
    return *found;
}

void playCargoAnimation(eng::Engine& engine) {
    auto* animation = requireTagged(engine, "cargo").getComponent<eng::Animation>();
    if (!animation)
        throw eng::MissingReference("cargo", "has no Animation");
    animation->setEnabled(true);
}

} // namespace game
