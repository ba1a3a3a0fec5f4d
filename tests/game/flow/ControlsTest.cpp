/*
 * Checks that Controls turns the name of a pressed scheme into the car kit's two steering flags,
 * and that Horn_play restarts its sound on each press. Both components are built into a FlowEngine
 * scene, and a frame is run before they are used, because the starting state is set then.
 */
#include "../../fixtures/flow/FlowEngine.h"

#include "game/flow/Controls.h"
#include "game/flow/Horn_play.h"
#include "kits/car/CarKitSettings.h"

#include <gtest/gtest.h>

#include <vector>

using flowtest::FlowEngine;

namespace {

struct SchemeCase {
    std::vector<const char*> presses;
    bool wheel;
    bool tilt;
};
class Scheme : public ::testing::TestWithParam<SchemeCase> {};

TEST_P(Scheme, SetsTheKitsTwoSteeringFlags) {
    FlowEngine f;
    auto& kit = kits::CarKitSettings::of(f.engine);
    // Whatever an earlier level left, a scene start goes back to the wheel.
    kit.useSteeringWheelAsSteer = false;
    kit.useAccelerometerAsSteer = true;
    game::Controls* controls = nullptr;
    f.build([&] { controls = f.add<game::Controls>(*f.object("Controls")); });
    f.frames(1);
    EXPECT_EQ(game::Controls::My_cont(f.engine).get(), controls);
    EXPECT_TRUE(kit.useSteeringWheelAsSteer);
    EXPECT_FALSE(kit.useAccelerometerAsSteer);

    // The presses act in order on the same component, and a name it does not know leaves the flags
    // as the last known one set them.
    for (const char* p : GetParam().presses)
        controls->Button(p);
    EXPECT_EQ(kit.useSteeringWheelAsSteer, GetParam().wheel);
    EXPECT_EQ(kit.useAccelerometerAsSteer, GetParam().tilt);
}
// The buttons scheme is known only by the spelling LftRigjtBtns, which clears both flags;
// LeftRightBtns pressed after tilt leaves the tilt flag on.
INSTANTIATE_TEST_SUITE_P(
    Table, Scheme,
    ::testing::Values(SchemeCase{{}, true, false}, SchemeCase{{"tilt"}, false, true},
                      SchemeCase{{"tilt", "steering"}, true, false},
                      SchemeCase{{"LftRigjtBtns"}, false, false},
                      SchemeCase{{"tilt", "Tilt"}, false, true}, // letter case matters
                      SchemeCase{{"LftRigjtBtns", "STEERING", ""}, false, false},
                      SchemeCase{{"tilt", "LeftRightBtns"}, false, true}));

TEST(HornPlay, EachPressLogsAndStartsTheHornFromTheTop) {
    FlowEngine f;
    game::Horn_play* horn = nullptr;
    f.build([&] {
        eng::GameObject* button = f.object("Horn");
        horn = f.add<game::Horn_play>(*button);
        f.sound(*button, "horn");
    });
    f.frames(1);
    ASSERT_TRUE(horn->audio);
    horn->play_horn();
    EXPECT_TRUE(horn->audio->isPlaying());
    // Time passes between the presses, and the count of 2 shows that the second one is not
    // swallowed.
    f.run(0.1);
    horn->play_horn();
    EXPECT_TRUE(horn->audio->isPlaying());
    EXPECT_EQ(f.traces("play"), 2u);
}

} // namespace
