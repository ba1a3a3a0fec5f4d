// AutopilotTarget: where the bot has to go: the live parking volume. In the gameplay scenes
// it is the trigger box on the object that carries the scene's live parking zone (the car
// scene's or the motorbike scene's), read every frame where the level has put it, so a
// second stage's move is seen as it happens. Anything else can name the object that holds
// the volume (a test world). The box is world space: centre, turn and half size.
#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <functional>

namespace eng {
class Engine;
class GameObject;
} // namespace eng

namespace tools {

struct AutopilotBox {
    glm::vec3 centre{0.0f};
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 half{0.5f};

    // The box's own forward (local +z), flattened onto the ground.
    glm::vec3 forward() const;
    // The point in the box's frame.
    glm::vec3 toLocal(const glm::vec3& world) const;
    // Inside the box seen from above, at least `margin` from its sides.
    bool containsFromAbove(const glm::vec3& world, float margin = 0.0f) const;
    bool sameAs(const AutopilotBox& other, float tolerance) const;
};

class AutopilotTarget {
  public:
    // The object that holds the parking volume, or nullptr when there is none.
    using Finder = std::function<eng::GameObject*(eng::Engine&)>;

    // The zone's object of the car or the bike scene, whichever lives in this engine.
    static eng::GameObject* liveZone(eng::Engine& engine);
    // The first enabled trigger box on the object or below it, in world space.
    static bool volumeOf(const eng::GameObject& holder, AutopilotBox& out);
};

} // namespace tools
