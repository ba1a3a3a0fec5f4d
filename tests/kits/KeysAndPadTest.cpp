// What the keys make of the on-screen controls' steering and pedals, for the car and the bike.
#include "tests/kits/KitFixture.h"

#include "kits/car/KeysAndPad.h"

namespace kits_test {
namespace {

class KeysAndPad : public KitFixture {};

TEST_F(KeysAndPad, KeysTakeOverTheSteeringAndAddToThePedalsOnlyWhereTheyCount) {
    kits::DrivingPrefs prefs;
    prefs.keyboardSteer = 0.5f;
    struct Case {
        const char* key; // held long enough for the smoothed steering to settle; "" for none
        bool useKeyboard;
        bool counts;
        float steer, throttle, brake; // from the screen's -0.3, 0.2, 0.4
    };
    const Case cases[] = {
        {"", true, true, -0.3f, 0.2f, 0.4f},        {"right", true, true, 0.5f, 0.2f, 0.4f},
        {"up", true, true, -0.3f, 1.0f, 0.4f},      {"down", true, true, -0.3f, 0.2f, 1.0f},
        {"right", false, false, -0.3f, 0.2f, 0.4f}, {"up", false, false, -0.3f, 0.2f, 0.4f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.key) + (c.useKeyboard ? " on a keyboard" : " without one"));
        if (*c.key)
            key(c.key, true);
        steps(60);
        float steer = -0.3f, throttle = 0.2f, brake = 0.4f;
        EXPECT_EQ(kits::keysAndPad(input, c.useKeyboard, prefs, steer, throttle, brake), c.counts);
        EXPECT_NEAR(steer, c.steer, 1e-5f);
        EXPECT_NEAR(throttle, c.throttle, 1e-5f);
        EXPECT_NEAR(brake, c.brake, 1e-5f);
        if (*c.key)
            key(c.key, false);
        steps(60);
    }
    float steer = 0.1f, throttle = 0.0f, brake = 0.0f;
    EXPECT_FALSE(kits::keysAndPad(nullptr, true, prefs, steer, throttle, brake)) << "no input";
    EXPECT_EQ(steer, 0.1f);
}

TEST_F(KeysAndPad, TheViewChangesOnThePressOfTheCamerasKeyOrThePadsY) {
    struct Case {
        const char* pressed;
        const char* cameraKey;
        bool changes;
    };
    const Case cases[] = {
        {"c", "c", true},
        {"pad y", "c", true},
        {"v", "c", false},
        {"pad y", "", true}, // a camera without a key of its own still has the pad's
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.pressed) + " for key '" + c.cameraKey + "'");
        key(c.pressed, true);
        steps(1);
        EXPECT_EQ(kits::changeViewPressed(input, c.cameraKey), c.changes);
        steps(1);
        EXPECT_FALSE(kits::changeViewPressed(input, c.cameraKey)) << "once a press, not while held";
        key(c.pressed, false);
        steps(1);
    }
    EXPECT_FALSE(kits::changeViewPressed(nullptr, "c"));
}

} // namespace
} // namespace kits_test
