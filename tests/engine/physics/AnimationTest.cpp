/*
 * Checks that an Animation moves its target through keyed positions and rotations in step with
 * physics, and that malformed tracks are refused with a useful message. The fixture builds an
 * inactive plane with a door below it and reads the door's track from JSON. Activating the plane
 * starts playback, and steps() advances it by fixed steps of 0.02 s.
 */
#include "tests/engine/physics/PhysicsFixture.h"

#include "engine/physics/Animation.h"

#include <nlohmann/json.hpp>

using namespace physics_test;

namespace {

// Fails each lookup. Reading a track needs no object, since its target stays a name in the JSON.
struct NoReferences : eng::FieldContext {
    eng::Object* resolve(const std::string&, std::string& error) override {
        error = "no references here";
        return nullptr;
    }
};

eng::AnimationTrack track(const char* json) {
    eng::AnimationTrack t;
    NoReferences ctx;
    std::string err;
    // A non-fatal check, because the ASSERT macros cannot be used in a function that returns a
    // value.
    EXPECT_TRUE(
        eng::FieldTraits<eng::AnimationTrack>::read(nlohmann::json::parse(json), t, ctx, err))
        << err;
    return t;
}

class AnimationTest : public PhysicsFixture {
  protected:
    // A plane whose ramp drops and door swings open over one second; inactive until asked.
    void SetUp() override {
        plane = object("Plane", {0, 0, 0});
        // Switched off before the Animation is added, so playback cannot begin until the track is
        // in place and a test activates the plane.
        plane->setActive(false);
        door = object("Door", {0, 0, 0}, plane);
        box(door, {2, 2, 0.1f});
        anim = plane->addComponent<eng::Animation>();
        // A key is its time followed by x, y and z. Over one second the door rises 2 units and
        // turns 90 degrees about y.
        anim->tracks.push_back(track(R"({"target": "Door", "position": [[0, 0, 0, 0], [1, 0, 2, 0]],
                                         "rotation": [[0, 0, 0, 0], [1, 0, 90, 0]]})"));
    }
    eng::GameObject* plane = nullptr;
    eng::GameObject* door = nullptr;
    eng::Animation* anim = nullptr;
};

TEST_F(AnimationTest, PlaysWhenEnabledAndHoldsItsEndPose) {
    steps(10);
    EXPECT_FALSE(anim->isPlaying());
    plane->setActive(true);
    EXPECT_TRUE(anim->isPlaying());
    // 25 steps of 0.02 s are 0.5 s, half of the one-second track, which puts the door at y = 1.
    steps(25);
    EXPECT_NEAR(anim->normalizedTime(), 0.5f, 1e-4f);
    EXPECT_NEAR(door->transform().localPosition().y, 1.0f, 1e-4f);
    // Now 1.1 s in, past the last key. Playback stops there and leaves exactly the end pose, not
    // an extrapolated one.
    steps(30);
    EXPECT_FALSE(anim->isPlaying());
    EXPECT_EQ(anim->normalizedTime(), 1.0f);
    EXPECT_EQ(door->transform().localPosition(), glm::vec3(0, 2, 0));
    EXPECT_NEAR(door->transform().forward().x, 1.0f, 1e-5f);
    // The door's collider went along with it.
    eng::RaycastHit hit;
    EXPECT_TRUE(world->raycast({0, 2, -5}, {0, 2, 5}, hit));
    // The door is 2 high and centred at y = 2, so its lower edge is at 1 and a ray at y = 0 passes
    // below it.
    EXPECT_FALSE(world->raycast({0, 0, -5}, {0, 0, 5}, hit));
}

TEST_F(AnimationTest, ReenablingPlaysFromTheStartAndALoopWraps) {
    plane->setActive(true);
    steps(60);
    anim->setEnabled(false);
    anim->setEnabled(true);
    EXPECT_TRUE(anim->isPlaying());
    // No step has run since the component was enabled again, so the first pose is applied inside
    // setEnabled.
    EXPECT_EQ(door->transform().localPosition().y, 0.0f);
    anim->loop = true;
    steps(75); // 1.5 s: halfway through the second round
    EXPECT_TRUE(anim->isPlaying());
    EXPECT_NEAR(anim->normalizedTime(), 0.5f, 1e-3f);
}

struct BadTrack {
    const char* json;
    // Only a part of the full message, so the test still passes if the reader adds context around
    // it.
    const char* error;
};

class AnimationTrackErrors : public ::testing::TestWithParam<BadTrack> {};

TEST_P(AnimationTrackErrors, AreLoadErrorsThatSayWhatIsWrong) {
    eng::AnimationTrack t;
    NoReferences ctx;
    std::string err;
    EXPECT_FALSE(eng::FieldTraits<eng::AnimationTrack>::read(nlohmann::json::parse(GetParam().json),
                                                             t, ctx, err));
    EXPECT_NE(err.find(GetParam().error), std::string::npos) << err;
}

// The cases cover an unknown field, keys out of time order, a key of 3 numbers where time plus
// three angles makes 4, a target of the wrong type, and a track that is not an object.
INSTANTIATE_TEST_SUITE_P(
    Cases, AnimationTrackErrors,
    ::testing::Values(
        BadTrack{R"({"target": "Door", "scale": []})", "unknown track field \"scale\""},
        BadTrack{R"({"position": [[1, 0, 0, 0], [0.5, 0, 1, 0]]})", "times must not go backwards"},
        BadTrack{R"({"rotation": [[0, 90, 0]]})", "rotation key 0: expected an array of 4 numbers"},
        BadTrack{R"({"target": 3})", "target: expected a string"},
        BadTrack{R"([1, 2])", "expected a track"}));

} // namespace
