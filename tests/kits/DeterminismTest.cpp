// Same recorded inputs, same run: two engines side by side drive every kit vehicle through the
// same key presses (and fly the plane through the same stick) and must end bit for bit alike.
#include "tests/kits/KitFixture.h"

#include "engine/physics/BoxCollider.h"
#include "kits/plane/FlightModel.h"

#include <cstring>
#include <vector>

namespace kits_test {
namespace {

struct KeyEvent {
    int step;
    const char* key;
    bool down;
};

const std::vector<KeyEvent> kRecording = {
    {5, "up", true},       {60, "right", true},  {110, "right", false}, {130, "space", true},
    {150, "space", false}, {160, "up", false},   {161, "down", true},   {200, "left", true},
    {260, "down", false},  {260, "left", false}, {300, "up", true},     {360, "up", false},
};

struct Pose {
    glm::vec3 position;
    glm::quat rotation;
};

std::vector<Pose> run() {
    KitWorld w;
    w.ground();
    std::vector<eng::GameObject*> vehicles = {
        w.spawn("Car1", {0, 0.05f, 0}), w.spawn("Truck", {12, 0.05f, 0}),
        w.spawn("Bike1", {-8, 0.05f, 0}), w.spawn("CargoPlane", {60, 0.05f, -40})};
    // Crates in the car's way, so that the run has collisions in it too.
    for (int i = 0; i < 4; ++i) {
        eng::GameObject* crate = w.engine.createObject("Crate");
        crate->transform().setPosition({static_cast<float>(i) - 1.5f, 0.5f, 25.0f});
        crate->addComponent<eng::BoxCollider>();
        crate->addComponent<eng::Rigidbody>()->mass = 40.0f;
    }
    auto* plane = vehicles[3]->getComponent<kits::FlightModel>();
    std::size_t next = 0;
    for (int step = 0; step < 400; ++step) {
        while (next < kRecording.size() && kRecording[next].step == step) {
            w.key(kRecording[next].key, kRecording[next].down);
            ++next;
        }
        plane->Move(step > 200 ? 0.3f : 0.0f, step > 250 ? -0.4f : 0.0f, 0.0f, 1.0f, false);
        w.steps(1);
    }
    std::vector<Pose> poses;
    for (eng::GameObject* v : vehicles)
        poses.push_back({v->transform().position(), v->transform().rotation()});
    return poses;
}

TEST(Determinism, TheSameRecordedInputsEndAtTheSamePlacesBitForBit) {
    std::vector<Pose> a = run();
    std::vector<Pose> b = run();
    ASSERT_EQ(a.size(), b.size());
    for (std::size_t i = 0; i < a.size(); ++i) {
        EXPECT_EQ(std::memcmp(&a[i].position, &b[i].position, sizeof(glm::vec3)), 0)
            << "vehicle " << i;
        EXPECT_EQ(std::memcmp(&a[i].rotation, &b[i].rotation, sizeof(glm::quat)), 0)
            << "vehicle " << i;
    }
    // The run went somewhere: the car drove off and the plane rolled down its runway.
    EXPECT_GT(glm::length(a[0].position), 10.0f);
    EXPECT_GT(glm::distance(a[3].position, glm::vec3(60, 0, -40)), 50.0f);
}

} // namespace
} // namespace kits_test
