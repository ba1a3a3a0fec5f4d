// How the chase camera of the real scenes frames the player's vehicle when a level starts: it
// stands behind and above it, the middle of the view looks past the vehicle at the road, and
// a truck, tanker or the cargo plane sits in the lower third of the screen.
#include "../scenes/GameplayScene.h"

#include "tests/fixtures/VehicleBoxes.h"

#include <algorithm>

namespace {

using scenetest::Case;
using scenetest::Kind;

struct Framing {
    Case level;
    bool heavy; // a truck, a tanker or the plane: the lower third, and the camera above it
};

std::ostream& operator<<(std::ostream& os, const Framing& f) {
    return os << f.level;
}

class ChaseFraming : public ::testing::TestWithParam<Framing> {};

TEST_P(ChaseFraming, TheVehicleSitsLowAndTheMiddleOfTheViewIsTheWayAhead) {
    const Framing& f = GetParam();
    scenetest::GameplayEngine game;
    ASSERT_TRUE(game.load(f.level.kind, f.level.vehicle, f.level.level));
    game.run(1.0);
    eng::GameObject* cameraObject = scenetest::topCamera(game.engine);
    ASSERT_TRUE(cameraObject);
    eng::Transform* target = scenetest::cameraTarget(*cameraObject);
    ASSERT_TRUE(target) << cameraObject->name() << " follows nothing";
    ASSERT_EQ(target->gameObject().tag(), "Player");

    const auto parts = vehicleboxes::partsOf(target->gameObject());
    const auto corners = vehicleboxes::cornersOf(parts);
    ASSERT_FALSE(corners.empty());
    glm::vec3 low(1e9f), high(-1e9f);
    for (const glm::vec3& c : corners) {
        low = glm::min(low, c);
        high = glm::max(high, c);
    }
    const glm::vec3 centre = (low + high) * 0.5f;

    const eng::Transform& eye = cameraObject->transform();
    const glm::vec3 toEye = eye.position() - centre;
    const glm::vec3 ahead = glm::normalize(glm::vec3(target->forward().x, 0, target->forward().z));
    EXPECT_LT(glm::dot(toEye, ahead), 0.0f) << "behind the vehicle";
    if (f.heavy) {
        EXPECT_GT(eye.position().y, high.y) << "above the top of the vehicle";
    }
    EXPECT_EQ(vehicleboxes::partHit(parts, eye.position(), eye.forward()), "")
        << "the middle of the view runs into the vehicle";

    const auto* camera = cameraObject->getComponent<eng::Camera>();
    const glm::mat4 toScreen = camera->viewProjection(1280, 720);
    auto screenY = [&](glm::vec3 p) {
        glm::vec4 clip = toScreen * glm::vec4(p, 1.0f);
        return clip.w > 0.0f ? clip.y / clip.w : 2.0f;
    };
    float top = -1.0f, bottom = 1.0f;
    for (const glm::vec3& c : corners) {
        top = std::max(top, screenY(c));
        bottom = std::min(bottom, screenY(c));
    }
    EXPECT_LT(screenY(centre), f.heavy ? -1.0f / 3.0f : 0.0f) << "where the vehicle sits";
    EXPECT_LT(top, 0.0f) << "the vehicle reaches up past the middle of the screen";
    EXPECT_GT(bottom, -1.0f) << "the vehicle is cut off at the bottom";
}

INSTANTIATE_TEST_SUITE_P(
    Levels, ChaseFraming,
    ::testing::Values(Framing{{Kind::Car, 1, 2}, true}, Framing{{Kind::Car, 2, 4}, true},
                      Framing{{Kind::Car, 1, 5}, true}, Framing{{Kind::Bike, 1, 2}, true},
                      Framing{{Kind::Bike, 2, 4}, true}, Framing{{Kind::Bike, 1, 5}, true},
                      Framing{{Kind::Car, 1, 1}, false}, Framing{{Kind::Car, 2, 3}, false},
                      Framing{{Kind::Bike, 1, 1}, false}, Framing{{Kind::Bike, 2, 1}, false}),
    [](const auto& info) {
        const Case& c = info.param.level;
        return std::string(c.kind == Kind::Car ? "Car" : "Bike") + std::to_string(c.vehicle) +
               "_Level" + std::to_string(c.level);
    });

} // namespace
