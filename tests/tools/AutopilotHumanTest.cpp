// The bot held to a person's eyes and hands: what it does lags what it decided by the
// perception delay, a key once changed stays so for the minimum hold, each hand changes its
// keys at most four times in any second however restless the decisions, and the phone
// turns and the throttle slides no faster than a hand can.
#include "tools/AutopilotHuman.h"

#include <gtest/gtest.h>

#include <cctype>
#include <cmath>
#include <vector>

namespace {

using tools::AutopilotControls;
using tools::AutopilotHuman;
using tools::AutopilotPress;
using Pedal = AutopilotPress::Pedal;

constexpr double kFrame = 1.0 / 60.0;

// The keys held frame by frame while `decide` says what the bot wants at each game time.
template <class Decide>
std::vector<AutopilotPress> play(AutopilotHuman& human, double seconds, Decide decide) {
    std::vector<AutopilotPress> held;
    for (int i = 0; i * kFrame < seconds; ++i)
        held.push_back(human.road(i * kFrame, decide(i * kFrame), 0.0f));
    return held;
}

TEST(AutopilotHuman, ActsOnWhatItDecidedAPerceptionDelayEarlier) {
    AutopilotHuman human;
    const auto held = play(human, 1.0, [](double t) {
        AutopilotControls c;
        c.throttle = t >= 0.5 ? 1.0f : 0.0f;
        return c;
    });
    for (std::size_t i = 0; i < held.size(); ++i) {
        const double t = static_cast<double>(i) * kFrame;
        EXPECT_EQ(held[i].pedal == Pedal::Gas, t >= 0.75 - 1e-9) << "at " << t << " s";
    }
}

// Whatever the decisions do, frame by frame: each hand keeps a change for the minimum hold
// and makes at most four in any second.
struct Restless {
    const char* what;
    AutopilotControls (*decide)(double t);
};

class AutopilotHumanPace : public ::testing::TestWithParam<Restless> {};

TEST_P(AutopilotHumanPace, KeepsEachChangeForTheHoldAndFourChangesASecond) {
    AutopilotHuman human;
    const auto held = play(human, 6.0, GetParam().decide);
    std::vector<double> steerChanges, pedalChanges;
    for (std::size_t i = 1; i < held.size(); ++i) {
        const double t = static_cast<double>(i) * kFrame;
        if (held[i].steer != held[i - 1].steer)
            steerChanges.push_back(t);
        if (held[i].pedal != held[i - 1].pedal)
            pedalChanges.push_back(t);
    }
    for (const auto* changes : {&steerChanges, &pedalChanges}) {
        EXPECT_GE(changes->size(), 4u) << "it did follow the decisions";
        for (std::size_t k = 1; k < changes->size(); ++k)
            EXPECT_GE((*changes)[k] - (*changes)[k - 1], 0.15 - 1e-9)
                << "a change at " << (*changes)[k];
        for (std::size_t k = 4; k < changes->size(); ++k)
            EXPECT_GE((*changes)[k] - (*changes)[k - 4], 1.0 - 1e-9)
                << "five changes within a second, the last at " << (*changes)[k];
    }
}

INSTANTIATE_TEST_SUITE_P(
    Decisions, AutopilotHumanPace,
    ::testing::Values(Restless{"flipping every frame",
                               [](double t) {
                                   const bool odd =
                                       static_cast<int>(std::lround(t / kFrame)) % 2 == 1;
                                   AutopilotControls c;
                                   c.steer = odd ? 1.0f : -1.0f;
                                   c.throttle = odd ? 1.0f : 0.0f;
                                   c.brake = odd ? 0.0f : 1.0f;
                                   return c;
                               }},
                      Restless{"flipping every tenth of a second",
                               [](double t) {
                                   const bool odd = static_cast<int>(t * 10.0) % 2 == 1;
                                   AutopilotControls c;
                                   c.steer = odd ? 0.6f : 0.0f;
                                   c.handbrake = odd;
                                   c.throttle = odd ? 0.0f : 1.0f;
                                   return c;
                               }}),
    [](const ::testing::TestParamInfo<Restless>& info) {
        std::string name = info.param.what;
        for (char& ch : name)
            if (!std::isalnum(static_cast<unsigned char>(ch)))
                ch = '_';
        return name;
    });

TEST(AutopilotHuman, APressIsLetGoOfOnceTheDecisionSaysSo) {
    // Right for half a second, then straight on: right comes up, and stays up.
    AutopilotHuman human;
    const auto held = play(human, 2.0, [](double t) {
        AutopilotControls c;
        c.steer = t < 0.5 ? 1.0f : 0.0f;
        return c;
    });
    EXPECT_EQ(held[static_cast<int>(0.6 / kFrame)].steer, 1);
    for (std::size_t i = static_cast<std::size_t>(1.0 / kFrame); i < held.size(); ++i)
        ASSERT_EQ(held[i].steer, 0) << "at " << static_cast<double>(i) * kFrame;
}

TEST(AutopilotHuman, ThePhoneTurnsAndTheThrottleSlidesAtAHandsPace) {
    AutopilotHuman human;
    const AutopilotHuman::Phone resting{{0.0f, -1.0f, 0.0f}, 0.0f};
    // Asked at once to lie the phone flat on its back and open the throttle fully.
    const AutopilotHuman::Phone asked{{0.0f, 0.0f, -1.0f}, 1.0f};
    std::vector<AutopilotHuman::Phone> held;
    for (int i = 0; i * kFrame < 2.0; ++i)
        held.push_back(human.phone(i * kFrame, asked, resting, 1.0f));
    auto angleAt = [&](double t) {
        const glm::vec3 g = held[static_cast<std::size_t>(std::lround(t / kFrame))].tilt;
        return glm::degrees(std::acos(glm::dot(glm::normalize(g), resting.tilt)));
    };
    auto throttleAt = [&](double t) {
        return held[static_cast<std::size_t>(std::lround(t / kFrame))].throttle;
    };
    EXPECT_NEAR(angleAt(0.2), 0.0f, 1e-3f) << "nothing seen yet";
    EXPECT_NEAR(angleAt(0.75), 45.0f, 2.0f) << "90 degrees a second";
    EXPECT_NEAR(angleAt(1.5), 90.0f, 1e-3f);
    EXPECT_NEAR(throttleAt(0.5), 0.5f, 0.05f) << "a full slide in half a second";
    EXPECT_FLOAT_EQ(throttleAt(1.0), 1.0f);
}

TEST(AutopilotHuman, ResetForgetsWhatItSawAndLetsGo) {
    AutopilotHuman human;
    play(human, 1.0, [](double) {
        AutopilotControls c;
        c.throttle = 1.0f;
        c.steer = -1.0f;
        return c;
    });
    human.reset();
    // Straight after a reset nothing has been seen yet: the hands hold nothing.
    const AutopilotPress p =
        human.road(1.0, AutopilotControls{.steer = 1.0f, .throttle = 1.0f}, 0.0f);
    EXPECT_EQ(p, AutopilotPress{});
}

} // namespace
