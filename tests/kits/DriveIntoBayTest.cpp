// What a parking level asks of the car kit, in the kit's test scene: drive the player's car a
// hundred metres down its lane from the keyboard, stop it in the parking bay at the end and
// keep it there for the 200 physics steps a parking bar needs, the bay hearing the car's body
// collider once a step. The scene loads as the game loads it, with every vehicle in it.
#include "tests/kits/KitFixture.h"

#include "engine/physics/Collider.h"
#include "kits/car/CarVehicle.h"

#include <map>
#include <string>

namespace kits_test {
namespace {

// Counts the stays the volume hears, by the tag of the other collider's object.
class StayCounter : public eng::Component {
  public:
    void onTriggerEnter(eng::Collider& other) override { ++enters[other.gameObject().tag()]; }
    void onTriggerStay(eng::Collider& other) override { ++stays[other.gameObject().tag()]; }
    void onTriggerExit(eng::Collider& other) override { ++exits[other.gameObject().tag()]; }
    std::map<std::string, int> enters, stays, exits;
};

class DriveIntoBay : public KitFixture {};

TEST_F(DriveIntoBay, CarDrivenAHundredMetresStaysInTheBayForTwoHundredSteps) {
    ASSERT_TRUE(files->loadScene(engine, "KitTest")) << files->lastError();
    eng::GameObject* bay = engine.scene().find("ParkingBay");
    eng::GameObject* car = engine.scene().find("Car1");
    ASSERT_TRUE(bay && car);
    auto* counter = bay->addComponent<StayCounter>();
    steps(1);
    ASSERT_EQ(car->tag(), "Player") << "the car is the one driven";
    auto* v = car->getComponent<kits::CarVehicle>();
    auto* rb = car->getComponent<eng::Rigidbody>();
    steps(25);

    // Down the road at town speed, on the brake at the hundred-metre mark.
    int n = 0;
    while (car->transform().position().z < 100.0f && n++ < 3000) {
        key("up", v->speedKmh() < 50.0f);
        steps(1);
    }
    key("up", false);
    key("down", true);
    n = 0;
    while (horizontalSpeed(*rb) > 0.05f && n++ < 1000)
        steps(1);
    key("down", false);
    steps(5);
    glm::vec3 parkedAt = car->transform().position();
    ASSERT_GT(parkedAt.z, 106.0f);
    ASSERT_LT(parkedAt.z, 117.0f) << "stopped inside the bay";
    EXPECT_EQ(counter->enters["body"], 1);

    counter->stays.clear();
    steps(200);
    EXPECT_EQ(counter->stays["body"], 200);
    EXPECT_EQ(counter->stays.size(), 1u) << "only the body collider is heard";
    EXPECT_EQ(counter->exits["body"], 0);
    // The volume under it must not have lifted a wheel off the road.
    EXPECT_EQ(v->wheelsOnGround(), 4);
    EXPECT_LT(glm::distance(car->transform().position(), parkedAt), 0.02f);
}

} // namespace
} // namespace kits_test
