// TargetArrow: the on-screen pointer to the live parking target. It sits on a layer that fills
// the screen and moves one child, the arrow, which stands a little way from the player's
// vehicle on the screen: while the target is in view it points at the target; while the
// target is off the screen (or behind the camera) it points to the side of the screen to turn
// to. Within a few metres of the target, where the target speaks for itself, it is hidden. It
// follows the target object wherever the level moves it (the second stage, the truck and plane
// targets), and it shows the distance left. Without a vehicle, a camera or a target it simply
// hides.
#pragma once

#include "engine/core/Engine.h"
#include "engine/core/Registry.h"
#include "engine/core/TaggedObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

#include <glm/glm.hpp>

#include <cstddef>
#include <string>

namespace eng {
class Camera;
}

namespace game {

class TargetArrow : public eng::Behaviour {
  public:
    // The target; a heads-up display shared by scenes names it instead.
    eng::Ref<eng::GameObject> target;
    std::string targetName = "Parking_Point";
    eng::Ref<eng::GameObject> arrow;    // moved about the screen, shown and hidden
    eng::Ref<eng::RectTransform> glyph; // the arrow image inside it, turned to the target
    eng::Ref<eng::Text> distanceText;   // "120 m"
    float fromVehicle = 110.0f;         // canvas units from the vehicle to the arrow
    float edgeInset = 40.0f;            // a target nearer the edge counts as off screen
    float hideWithin = 12.0f;           // metres from the target

    static void describe(eng::Describe<TargetArrow>& d);
    void lateUpdate() override;

    struct Placement {
        bool offScreen = false;
        glm::vec2 position{0.0f}; // screen units, y up from the bottom-left
        float degrees = 0.0f;     // counter-clockwise from pointing right
    };
    // Where the arrow goes on a screen of `size`, given the vehicle's and the target's screen
    // points (x, y up from the bottom-left; z their depth in front of the camera, negative
    // behind it), with the distances in the same units as the screen.
    static Placement place(glm::vec2 size, glm::vec3 vehicle, glm::vec3 target, float fromVehicle,
                           float inset);

    // The camera the player looks through: the deepest enabled full-screen perspective one.
    static eng::Camera* viewCamera(eng::Engine& engine);

  private:
    eng::TaggedObject player_{"Player"};
    // A lookup by name builds the path of every object in the level, so one that found
    // nothing is tried again only once the scene may hold other objects: another load, an
    // object made or gone, or another name asked for.
    struct Miss {
        bool happened = false;
        std::string name;
        int loads = 0;
        std::size_t objects = 0;
        eng::Ref<eng::GameObject> newest;
    };
    Miss miss_;
    eng::Ref<eng::GameObject> rectOwner_; // the arrow whose rect is held
    eng::Ref<eng::RectTransform> arrowRect_;
    eng::GameObject* findTarget();
    eng::RectTransform* heldArrowRect();
    void hide();
};

} // namespace game
