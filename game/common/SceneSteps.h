// SceneSteps: the scene-object steps of a mission block or a timed sequence, each one on its
// own. A piece the scene lacks (an unset field, a template index past the end of its list) is
// logged once, naming the component, the callback and the field, and the block goes on with
// its next step. A block that pays coins therefore always also raises its guard flag, and a
// sequence that brings in the next car always also raises the stage flag.
#pragma once

#include "engine/core/Engine.h"
#include "engine/core/List.h"
#include "engine/core/Ref.h"

#include <string>
#include <utility>

namespace game {

class SceneSteps {
  public:
    SceneSteps(eng::Component& host, const char* callback) : host_(host), callback_(callback) {}

    void activate(const eng::Ref<eng::GameObject>& object) { setActive(object, true); }
    void deactivate(const eng::Ref<eng::GameObject>& object) { setActive(object, false); }
    // An empty or already destroyed reference destroys nothing, as the engine's destroy does.
    void destroy(const eng::Ref<eng::GameObject>& object);
    // A copy of the template at the template's own position and rotation.
    void copy(const eng::Ref<eng::GameObject>& original);
    void copy(const eng::List<eng::Ref<eng::GameObject>>& originals, long long index);

    template <class F> void run(F&& step) {
        host_.engine().guarded(host_, callback_, std::forward<F>(step));
    }

  private:
    void setActive(const eng::Ref<eng::GameObject>& object, bool on);
    eng::Component& host_;
    const char* callback_;
};

// The first active object with the tag; raises MissingReference naming the tag when none is.
eng::GameObject& requireTagged(eng::Engine& engine, const std::string& tag);

// Enabling the cargo plane's animation plays it (its door closes, its ramp moves); raises
// MissingReference when there is no cargo plane or it has no Animation.
void playCargoAnimation(eng::Engine& engine);

} // namespace game
